/*
 * Marks a whole save with one number and reads it back as text, so that two saves can be compared
 * section by section. fillGeneration writes the number through the section setters, storedTexts
 * collects the text of each section, and generationTexts joins the two on a new root to give the
 * texts expected for that number.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/savedata/CSavedata.h"
#include "Classes/savedata/CSavedataSections.h"
#include "SavedataTestCatalog.h"

// Saved games that tell which save each section comes from.
// Puts generation g into every section that stores anything, so that each section tells which save
// it comes from.
inline void fillGeneration(CSavedata& root, unsigned g) {
    root.getUser()->setMoney(g);
    root.getTown()->setFanRank(2, g);
    // Story ids from 16 on reuse the low bits: for g = 5 (bits 0 and 2) the stories 2, 16 and 18
    // count as played. The id loops here end where the ranges in SavedataTestCatalog end.
    for (unsigned id = 1; id <= 22; ++id) root.getStory()->setPlayed(id, (g >> (id % 16)) & 1);
    root.getStory()->setSkipEnabled(1, g & 1);
    root.getShop()->setVisitorCount(g);
    root.getChef()->setExp(1, g);
    root.getCharacter()->setPicnicCount(3, g);
    root.getJob()->setUseTime(2, g);
    root.getFair()->setVisible(1, g & 1);
    for (unsigned id = 2; id <= 4; ++id) root.getFair()->setHintOpen(id, (g >> id) & 1);
    for (unsigned id = 1; id <= 6; ++id) root.getMission()->setCleared(id, (g >> id) & 1);
    root.getPrinceMission()->setTime(g);
    root.getUpgrade()->setNew(g & 1);
    for (unsigned id = 1; id <= 12; ++id) root.getEquipment()->setEnabled(id, (g >> id) & 1);
    root.getStuff()->setTotalGetCount(1, g);
    root.getFood()->setTotalSellCount(101, g);
    for (unsigned id = 1; id <= 8; ++id) root.getTalk()->setEnabled(id, (g >> id) & 1);
    root.getTime()->setPlayDay(g);
    root.getLog()->setLoginCount(g);
    for (unsigned id = 1; id <= 10; ++id) root.getAchievement()->setCleared(id, (g >> id) & 1);
    root.getConfig()->setShownInformationNo(g);
    root.getMySet()->setSequencialNo(g);
}

// The texts keep the order of getSections(), so two results are compared position by position.
inline std::vector<std::string> storedTexts(const CSavedata& root) {
    std::vector<std::string> texts;
    for (CSavedataBase* section : root.getSections()) texts.push_back(section->makeStoredText());
    return texts;
}

inline std::vector<std::string> generationTexts(unsigned g) {
    CSavedata root(SavedataTestCatalog());
    fillGeneration(root, g);
    return storedTexts(root);
}
