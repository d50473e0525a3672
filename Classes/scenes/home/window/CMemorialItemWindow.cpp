/*
 * Looks up a memorial item and fills the panel with its picture, its key talk's title and one
 * spoken line. setup() does the filling once init() has attached the layer, and takes the line
 * from memorialLine(), which reads only the databases and so works without a window.
 */
#include "Classes/scenes/home/window/CMemorialItemWindow.h"

#include "Classes/common/event/CEventScreen.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CEventData.h"
#include "Classes/database/CStoryData.h"
#include "Classes/database/CTalkData.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

void CMemorialItemWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    bindCloseButton(layout);
}

bool CMemorialItemWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMemorialItemWindowLayer>("CMemorialItemWindow", Beside::Closes);
    return mLayer != nullptr;
}

std::string CMemorialItemWindow::memorialLine(unsigned memorialId) {
    const CMemorialData memorial = DatabaseMemorial()->getDataWithID(memorialId);
    // A row with another id means the item was not found.
    if (memorial.getID() != memorialId) return {};
    const CTalkData talk = DatabaseTalk()->getDataWithID(memorial.getKeyTalkID());
    const std::vector<CEventData> rows = DatabaseEvent()->getDataWithNo(talk.getEventNo());
    auto firstMessageFrom = [&rows](std::size_t start) -> const CEventData* {
        for (std::size_t index = start; index < rows.size(); ++index)
            if (rows[index].getType() == CEventScreen::CodeShowMessage) return &rows[index];
        return nullptr;
    };
    const CEventData* line = nullptr;
    // Finds the change of background to this still, then the first message after it. With rows of
    // message A, the still, message B, the result is B. If no message follows the still, the
    // search goes on to a later showing and at last falls back to A.
    for (std::size_t index = 0; index < rows.size() && !line; ++index)
        if (rows[index].getType() == CEventScreen::CodeChangeBg && rows[index].getParam1() == memorial.getFileName())
            line = firstMessageFrom(index + 1);
    if (!line) line = firstMessageFrom(0);
    if (!line) return {};
    return CEventScreen::speakerName(*line) + "「" + CEventScreen::messageText(*line) + "」";
}

void CMemorialItemWindow::setup(unsigned memorialId) {
    const CMemorialData memorial = DatabaseMemorial()->getDataWithID(memorialId);
    if (memorial.getID() != memorialId || !mLayer) return;
    // Without a cached frame of that name the layout's own picture stays.
    if (mLayer->mpIcon && engine::SpriteFrameCache::instance().frame(memorial.getButtonImageName()))
        mLayer->mpIcon->setSpriteFrame(memorial.getButtonImageName());
    if (mLayer->mpNameLabel)
        mLayer->mpNameLabel->setString(DatabaseTalk()->getDataWithID(memorial.getKeyTalkID()).getTitle());
    if (mLayer->mpTextLabel) mLayer->mpTextLabel->setString(memorialLine(memorialId));
}
