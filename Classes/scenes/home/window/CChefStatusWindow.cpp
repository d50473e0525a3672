/*
 * Fills a read-only panel about one main chef from the database and the save. Loading the layout
 * first swaps the effect label for one that can colour parts of its text. Setup then looks up the
 * chef and the partner and hands them to separate steps for skill, friendship and jobs. Those
 * steps find their widgets by tag and skip what the layout lacks, so the tags must match the
 * layout.
 */
#include "Classes/scenes/home/window/CChefStatusWindow.h"

#include <fmt/format.h>

#include "Classes/common/CColorLabel.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kBlack{0, 0, 0};

void setText(Node* parent, int tag, const std::string& text) {
    if (auto* label = parent ? parent->childByTag<Label>(tag) : nullptr) label->setString(text);
}

// Unlit pictures are tinted black and made slightly see-through, so they appear as dark
// silhouettes. Both values are set in either case, so a second setup can light a picture that was
// dark.
void light(Node* node, bool lit, std::uint8_t darkOpacity) {
    if (!node) return;
    node->setColor(lit ? kWhite : kBlack);
    node->setOpacity(lit ? 255 : darkOpacity);
}
}  // namespace

void CChefStatusWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpBackground", mpBackground);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpSkillNode", mpSkillNode);
    layout.member("mpJobNode", mpJobNode);
    layout.member("mpFriendshipNode", mpFriendshipNode);
}

void CChefStatusWindowLayer::loaded() {
    auto* effect = mpSkillNode ? mpSkillNode->childByTag<Label>(SkillEffect) : nullptr;
    if (!effect) return;
    // The colour label takes the layout label's place, and its tag with it.
    if (auto* label = CColorLabel::replacing(*effect, kEffectLineHeight * effect->fontSize()))
        label->setTag(SkillEffect);
}

void CChefStatusWindowLayer::setup(unsigned chefId) {
    const CMainCharacterData chef = DatabaseMainCharacter()->getDataWithID(chefId);
    if (mpBackground) mpBackground->setTexture(fmt::format("window_chara_{}.png", chefId));
    // Chef and partner are linked by their character number, which is a different key from the
    // main chef's id used for the save.
    const CCharacterData partner = DatabaseCharacter()->getDataWithNo(chef.getPartnerNo());
    if (mpNameLabel)
        mpNameLabel->setString(Savedata()->isChefPartnerEnabled(chefId) ? chef.getName() + "と" + partner.getName()
                                                                        : chef.getName());
    setupSkill(chef);
    // The same method serves both calls: it picks the panel by whether the character is a main
    // one, so their order doesn't matter.
    setupFriendship(DatabaseCharacter()->getDataWithNo(chef.getNo()));
    setupFriendship(partner);
    setupJob(chef);
}

void CChefStatusWindowLayer::setupSkill(const CMainCharacterData& record) {
    if (!mpSkillNode) return;
    const unsigned id = record.getID();
    const CCharacterData chef = DatabaseCharacter()->getDataWithNo(record.getNo());
    const CCharacterData partner = DatabaseCharacter()->getDataWithNo(record.getPartnerNo());
    // Level and experience are stored under the main chef's id, so chef and partner share one
    // skill level.
    const unsigned level = SaveChef()->getLevel(id);
    setText(mpSkillNode, SkillChefName, chef.getSkillName());
    setText(mpSkillNode, SkillPartnerName, Savedata()->isChefPartnerEnabled(id) ? partner.getSkillName() : "");
    setText(mpSkillNode, SkillLevel, fmt::format(" Lv.{}", level));
    if (Node* gauge = mpSkillNode->childByTag(SkillGauge)) {
        float filled = 1;
        // At the cap there is no next level to fill towards, so the bar stays full and the need
        // isn't looked up.
        if (level >= kLevelCap) {
            setText(gauge, GaugeExp, "MAX");
        } else {
            const unsigned exp = SaveChef()->getExp(id);
            const unsigned need = DatabaseGameParameter()->getNeedExpForSkillLevelUp(level);
            setText(gauge, GaugeExp, fmt::format("{}/{}", exp, need));
            // With 30 of 120 the bar is a quarter full. The limit of 1 keeps it inside its frame,
            // and a need of 0 counts as full instead of dividing by zero.
            filled = need ? std::min(1.0f, float(exp) / float(need)) : 1;
        }
        if (Node* bar = gauge->childByTag(GaugeBar)) bar->setScaleX(filled);
    }
    if (auto* effect = dynamic_cast<CColorLabel*>(mpSkillNode->childByTag(SkillEffect))) {
        effect->setString(fmt::format("お腹をペコペコに空かせた\n<c>{}<c>が<c>{}人<c>駆けつける。",
                                      DatabaseGameParameter()->getTargetName(record.getSkillTarget()),
                                      Savedata()->getSkillEffectCountMax(id)));
    }
}

void CChefStatusWindowLayer::setupFriendship(const CCharacterData& character) {
    Node* panel = mpFriendshipNode
                      ? mpFriendshipNode->childByTag(character.isMain() ? FriendshipChef : FriendshipPartner)
                      : nullptr;
    if (!panel) return;
    const unsigned id = character.getID();
    // A character that isn't unlocked has its whole panel hidden, and the rest is skipped.
    panel->setVisible(Savedata()->isCharacterUnlocked(id));
    if (!panel->isVisible()) return;
    if (auto* icon = panel->childByTag<Sprite>(PanelIcon)) icon->setSpriteFrame(character.getIconImageName());
    const unsigned rank = SaveCharacter()->getFriendshipRank(id);
    setText(panel, PanelRank, rank < kMaxRank ? std::to_string(rank) : "MAX");
    const unsigned reachable = Savedata()->getMaxFriendshipRank(id);
    Node* hearts = panel->childByTag(PanelHearts);
    // Hearts are tagged 0 to 5. With rank 3 and a reachable rank of 5, hearts 0 to 2 are lit, 3
    // and 4 are dark, and 5 is hidden.
    for (unsigned i = 0; hearts && i < kHearts; ++i) {
        Node* heart = hearts->childByTag(int(i));
        if (!heart) continue;
        heart->setVisible(i < reachable);
        light(heart, i < rank, kDarkOpacity);
    }
}

void CChefStatusWindowLayer::setupJob(const CMainCharacterData& chef) {
    if (!mpJobNode) return;
    const bool partner = Savedata()->isChefPartnerEnabled(chef.getID());
    int tag = 0;
    for (const CJobData& job : DatabaseJob()->getDataWithCategory(chef.getShopID())) {
        // The tag advances even when a picture is missing, so each later job still lands on its
        // own child. The pictures follow the order in which the database returns the jobs,
        // starting at tag 0.
        auto* picture = mpJobNode->childByTag<Sprite>(tag++);
        if (!picture) continue;
        picture->setSpriteFrame(job.getImageName(partner));
        // Jobs that aren't owned still get their picture, but darkened.
        light(picture, SaveJob()->isEnabled(job.getID()), kDarkOpacity);
    }
}

bool CChefStatusWindow::init() {
    if (!CWindowBase::init()) return false;
    mpLayer = attachLayer<CChefStatusWindowLayer>("CChefStatusWindow", Beside::Closes);
    return mpLayer != nullptr;
}
