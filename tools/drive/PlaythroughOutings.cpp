// Outings: the square's outing list, the partner chosen, the question answered, the outing watched to its treasure
// and its closing talk. Friendship raises the level the category's dishes may reach.
#include <fmt/format.h>

#include <algorithm>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/picnic/CPicnicRules.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/TableView.h"
#include "tools/drive/Playthrough.h"
#include "tools/drive/PlaythroughParts.h"

namespace drive {

using namespace road;

namespace {

constexpr const char* kOuting = "CPicnicScene";
// The walk, one or two animations, the treasure and two talks: a few minutes of checks half a second apart.
constexpr int kMostOutingChecks = 1200;
constexpr float kOutingCheckSeconds = 0.5f;

}  // namespace

std::optional<CCharacterData> Playthrough::outingPartner() const {
    // Of the characters who have joined and whose next rank is not waiting on fans, the one whose category's dishes
    // may rise least, then the one nearest its next rank.
    std::optional<CCharacterData> chosen;
    auto key = [](const CCharacterData& character) {
        return std::pair(Savedata()->getMaxFoodLevel(character.getShopID()),
                         Savedata()->getFriendshipState(character.getID()) != CSavedataUtility::FriendshipReachable);
    };
    for (const CCharacterData& character : DatabaseCharacter()->getUsableData()) {
        if (!Savedata()->isCharacterUnlocked(character.getID())) continue;
        const unsigned state = Savedata()->getFriendshipState(character.getID());
        if (state == CSavedataUtility::FriendshipNeedsFans || state == CSavedataUtility::FriendshipMaximum) continue;
        if (!chosen || key(character) < key(*chosen)) chosen = character;
    }
    return chosen;
}

void Playthrough::playOutings() {
    if (!Savedata()->isPicnicEnabled() || mDriver->game().sceneName() != kHome) return;
    while (SaveTime()->getPicnicTime() >= PicnicRules::kOutingSeconds) {
        const auto partner = outingPartner();
        if (!partner) return;
        const unsigned rank = SaveCharacter()->getFriendshipRank(partner->getID());
        const unsigned outings = SaveCharacter()->getPicnicCount(partner->getID());
        pressOnRoad("onPicnicButtonPushed", "the square's outing button");
        auto* scene = engine::Director::instance().runningScene();
        auto* list = scene ? findVisible<CPicnicWindowLayer>(*scene) : nullptr;
        if (!list || !list->mpTableView) throw Stop{fmt::format("{}: the outing button opens no list", where())};
        // The rows take touches once the window has opened and an outing is ready.
        settle();
        const auto& partners = list->partners();
        const auto found = std::find_if(partners.begin(), partners.end(), [&](const CCharacterData& character) {
            return character.getID() == partner->getID();
        });
        if (found == partners.end())
            throw Stop{fmt::format("{}: the outing list lacks {}", where(), partner->getName())};
        const std::size_t index = std::size_t(found - partners.begin());
        const bool touched = touchTableRow(*list->mpTableView, [&]() -> std::optional<glm::vec2> {
            auto* row = list->rowAt(index);
            if (!row || !row->mpBackground) return std::nullopt;
            return row->mpBackground->convertToWorldSpace(row->mpBackground->contentSize() * 0.5f);
        });
        if (!touched) throw Stop{fmt::format("{}: {} cannot be scrolled into sight", where(), partner->getName())};
        pressOnRoad("onOKButtonPushed", "the outing question");
        // A talk on the square first, then the outing; the treasure is picked as soon as it shows, every talk and
        // window read and closed, until the square comes back.
        bool left = false;
        for (int check = 0; !left || mDriver->game().sceneName() != kHome; ++check) {
            if (check > kMostOutingChecks)
                throw Stop{fmt::format("{}: the outing with {} does not end", where(), partner->getName())};
            left = left || mDriver->game().sceneName() == kOuting;
            run("read");
            if (auto treasure = topButton("onTreasureButtonPushed")) {
                tapBox(*treasure);
            } else if (auto close = topButton("onCloseButtonPushed")) {
                tapBox(*close);
            }
            run(fmt::format("wait {}", kOutingCheckSeconds));
        }
        if (SaveCharacter()->getPicnicCount(partner->getID()) != outings + 1)
            throw Stop{fmt::format("{}: the outing with {} is not counted", where(), partner->getName())};
        calm();
        playChapters();
        if (SaveCharacter()->getFriendshipRank(partner->getID()) > rank)
            mOutput << fmt::format("outing with {}: friendship {}, dishes up to level {} (day {:.1f})\n",
                                   partner->getName(), SaveCharacter()->getFriendshipRank(partner->getID()),
                                   Savedata()->getMaxFoodLevel(partner->getShopID()), gameDays());
    }
}

}  // namespace drive
