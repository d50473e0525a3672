#pragma once

namespace engine {
class ControlButton;
}

// Gives a button that is only a word (the SKIP and LOG of the event scenes, the outing's SKIP) the look of a
// button: a dark raised key behind the word, which sits down while it is pressed. The button keeps its anchor
// and position and grows to the plate, so the whole plate takes the touch; call it once the title is set.
void dressWordButton(engine::ControlButton& button);
