#pragma once

// What the food picker is opened for.
enum class CookMenuKind : unsigned {
    Develop = 1,  // recipes to work on
    Dish = 2,     // a dish for a dish slot
    Fair = 3,     // the dishes of a fair, ticked
    Book = 4,     // every dish, for reading
};
