#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/database/CEventData.h"
#include "engine/scene/Node.h"

class CEventStage;
class CEventDotCharacter;
class CEventSprite;
class CEventCharacterPicture;
class CEventMob;
class CTalkWindow;

// One line of the message log: who spoke and what, as shown.
struct CEventLogUnit {
    std::string name;
    std::string text;
};

// Plays one event script: its rows one after another over a stage of its own, with portraits, walking pixel
// figures, props and a talk window. It swallows every touch below it while it exists and removes itself when the
// script has ended. A row either goes on at once or hands nextScript() to the animation, window or timer that it
// waits for, so at most one completion is pending at any moment.
class CEventScreen : public engine::Node {
public:
    enum Code : unsigned {
        CodeFadeIn = 1,
        CodeFadeOut = 2,
        CodeChangeBg = 3,
        CodeMoveBg = 4,
        CodePlaceCharacter = 5,
        CodeCharacterSpeed = 6,
        CodeMoveCharacter = 7,
        CodeCharacterAction = 8,
        CodeCharacterEmotion = 9,
        CodeAttachment = 10,
        CodePlaceSprite = 11,
        CodeMoveSprite = 12,
        CodeShowMessage = 13,
        CodeHideMessage = 14,
        CodeWait = 15,
        CodePlayBgm = 16,
        CodePlaySe = 17,
        CodeSpecial = 18,
        CodeMoveCharacterAsync = 19,
        CodeLegendStuff = 20,
    };
    static constexpr int kKitchenCarTag = 100;
    static constexpr int kConfettiTag = 101;
    static constexpr int kBadgeTag = 102;
    static constexpr int kEpilogueTag = 103;
    static constexpr int kTalkZOrder = 1;
    static constexpr std::uint8_t kDimOpacity = 64;
    static constexpr float kDimSeconds = 0.1f;
    static constexpr float kShakeAmplitude = 30;
    static constexpr const char* kFinishKey = "finish2";

    static CEventScreen* create();
    bool init() override;
    ~CEventScreen() override;

    // A message row's speaker and text as the talk window shows them, with the player's name put in.
    static std::string speakerName(const CEventData& row);
    static std::string messageText(const CEventData& row);

    void setup(std::vector<CEventData> rows);
    void play(std::function<void()> onFinished);
    void nextScript();
    void finish();
    void dismissMessage();
    void shake();
    // Raises the chef's friendship rank by one once the chef's friendship points reach what the next rank needs,
    // and tells the player so.
    static void checkFriendshipUp(unsigned chefId);

    bool dimOnStart = false;
    bool autoPlay = false;
    bool textSkipEnabled = true;
    unsigned lineFilter = 0;

    const std::vector<CEventLogUnit>& getMessageLog() const { return mMessageLog; }
    CEventStage* getStage() const { return mStage; }
    CEventDotCharacter* getDotCharacter() const;
    CEventCharacterPicture* getPictureLayer() const { return mPicture; }
    // The crowd on the stage; no script sets it up.
    CEventMob* getMob() const { return mMob; }
    CTalkWindow* getTalkWindow() const;
    bool hasBackground() const { return !mNoBackground; }
    std::size_t getNextRow() const { return mNextRow; }

private:
    void run(const CEventData& row);
    void fadeIn(const CEventData& row);
    void fadeOut(const CEventData& row);
    void changeBg(const CEventData& row);
    void moveBg(const CEventData& row);
    void placeCharacter(const CEventData& row);
    void changeCharacterSpeed(const CEventData& row);
    void moveCharacter(const CEventData& row, bool async);
    void characterAction(const CEventData& row);
    void characterEmotion(const CEventData& row);
    void setAttachment(const CEventData& row);
    void placeSprite(const CEventData& row);
    void moveSprite(const CEventData& row);
    void showMessage(const CEventData& row);
    void wait(const CEventData& row);
    void playBGM(const CEventData& row);
    void playSE(const CEventData& row);
    void special(const CEventData& row);
    void legendStuff(const CEventData& row);
    // The confetti of the home square over the screen, tagged kConfettiTag; stopping lets it fall out.
    void startConfetti();
    void stopConfetti();
    // The pixel-figure layer while one stands on the backdrop; null (and forgotten) once the backdrop took it away.
    CEventDotCharacter* liveDotCharacter();
    // The completion that waiting commands hand on: the next row, unless the screen has gone meanwhile.
    std::function<void()> next();
    void endWithBackground();
    void endAsOverlay();

    CEventStage* mStage = nullptr;
    engine::Ref<CEventDotCharacter> mDotCharacter;
    // The backdrop the figures stand on, held so that its detachment can be seen.
    engine::Ref<engine::Node> mDotBackdrop;
    CEventSprite* mSprite = nullptr;
    CEventCharacterPicture* mPicture = nullptr;
    engine::Ref<CTalkWindow> mTalkWindow;
    CEventMob* mMob = nullptr;
    std::vector<CEventData> mRows;
    std::size_t mNextRow = 0;
    bool mNoBackground = true;
    bool mFinishing = false;
    std::function<void()> mOnFinished;
    std::vector<CEventLogUnit> mMessageLog;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};
