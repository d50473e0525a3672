#pragma once

namespace drive::tour {

// How far the save data of a stop have come. Fresh is an empty save; the others are written straight into the
// save data (the tour may do what a player cannot) so that every list has rows and every counter a value.
enum class Progress {
    Fresh,    // the opening letter still to come
    MidGame,  // the story tutorial done, six towns reached, half the dishes developed, every partner met
    Late,     // every dish, chef and decoration, every town at its top rank, chapter 22 played
};

}  // namespace drive::tour
