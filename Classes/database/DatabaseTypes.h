#pragma once

// Enumerations shared across the game; their values are the numbers in the tables' number columns.

// The six shop kinds; 0 means none or, in filters, any.
enum ShopCategory : unsigned int {
    ShopCategoryNone = 0,
    ShopCategoryBread = 1,
    ShopCategoryWesternSweets = 2,
    ShopCategoryMeat = 3,
    ShopCategoryFish = 4,
    ShopCategoryRiceBall = 5,
    ShopCategoryJapaneseSweets = 6,
};
constexpr unsigned int kShopCategoryCount = 6;

// Kinds of visitor that dishes target and chef skills call; 0 means any or, as a visitor's kind, the
// bonus visitor.
enum VisitorCategory : unsigned int {
    VisitorCategoryAny = 0,
    VisitorCategoryBoy = 1,
    VisitorCategoryGirl = 2,
    VisitorCategoryMan = 3,
    VisitorCategoryWoman = 4,
    VisitorCategoryOldMan = 5,
    VisitorCategoryOldWoman = 6,
};
constexpr unsigned int kVisitorCategoryCount = 6;

// Time of day of a decoration line.
enum VendraTime : unsigned int {
    VendraTimeBoth = 0,
    VendraTimeDay = 1,
    VendraTimeNight = 2,
};

// The text of a record that stands for "not found".
inline constexpr const char* kInvalidText = "invalid";
