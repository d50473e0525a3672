// vendra-drive: the developers' way to play (see docs/architecture.md, "The driver").
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/drive/DriveGame.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Playthrough.h"
#include "tools/drive/tour/Tour.h"

namespace {

// Turns the command line into drive::Options and a choice of mode, then returns that mode's result
// as the exit status. main reads the arguments from left to right and leaves through usage(), with
// status 2, at the first one it cannot accept, before a game is made. A playthrough is handed to
// Playthrough::runInProcesses with no Driver made here. The tour, the monkey run and scripts share
// one Driver built from the options.
int usage() {
    std::cerr << "usage: vendra-drive [--saves DIR] [--seed N] [--clock EPOCH_SECONDS] [SCRIPT]\n"
                 "       vendra-drive --tour DIR [NAME...]\n"
                 "       vendra-drive --playthrough [--saves DIR [--resume]] [--clock EPOCH_SECONDS]\n"
                 "       vendra-drive --monkey TOUCHES [--from fresh|mid|late] [--saves DIR] [--seed N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    drive::Options options;
    std::string script;
    int monkeyTouches = 0;
    std::string tourFolder;
    std::vector<std::string> tourStops;
    bool playthrough = false;
    bool resume = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Steps the loop's own index onto the next word and returns it, or null when the option
        // came last. Because i has moved, the loop goes on after the value: in "--seed 7 a.txt"
        // the next argument read is a.txt.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (argument == "--saves") {
            auto* folder = value();
            if (!folder) return usage();
            options.saves = folder;
        } else if (argument == "--seed") {
            auto* seed = value();
            if (!seed) return usage();
            options.seed = std::uint32_t(std::strtoul(seed, nullptr, 10));
        } else if (argument == "--clock") {
            auto* clock = value();
            if (!clock) return usage();
            options.clock = std::strtoll(clock, nullptr, 10);
        } else if (argument == "--monkey") {
            auto* touches = value();
            // atoi gives 0 for text that does not begin with a number, so this refuses such words
            // along with zero and negative counts.
            if (!touches || std::atoi(touches) <= 0) return usage();
            monkeyTouches = std::atoi(touches);
        } else if (argument == "--from") {
            // value() has to run first, since it moves i to the word that argv[i] then reads. A
            // missing word becomes the empty string, which matches no name below and ends in
            // usage().
            const std::string from = value() ? argv[i] : "";
            if (from == "fresh") {
                options.progress = drive::tour::Progress::Fresh;
            } else if (from == "mid") {
                options.progress = drive::tour::Progress::MidGame;
            } else if (from == "late") {
                options.progress = drive::tour::Progress::Late;
            } else {
                return usage();
            }
        } else if (argument == "--playthrough") {
            playthrough = true;
        } else if (argument == "--resume") {
            resume = true;
        } else if (argument == "--tour") {
            auto* folder = value();
            if (!folder) return usage();
            tourFolder = folder;
        } else if (argument.starts_with('-') || (tourFolder.empty() && !script.empty())) {
            return usage();  // an unknown option, or a second script
        } else if (!tourFolder.empty()) {
            // Order matters: words count as stop names only once --tour and its folder have been
            // read; a word before that is taken as the script.
            tourStops.push_back(argument);
        } else {
            script = argument;
        }
    }
    // The road is long: each line is seen as it is written.
    if (playthrough) std::cout << std::unitbuf;
    // Each stretch of the road between closing the game and starting it again is a process of its own.
    if (playthrough) return drive::Playthrough::runInProcesses(options, resume && !options.saves.empty(), std::cout);
    // The first mode that applies wins: tour, monkey, script file, then standard input. With
    // "--monkey 50 a.txt" the monkey runs and a.txt is never opened.
    drive::Driver driver(options, drive::makeGame());
    if (!tourFolder.empty()) return drive::tour::run(driver, tourFolder, tourStops, std::cout, std::cerr);
    if (monkeyTouches > 0) return driver.monkey(monkeyTouches, std::cout, std::cerr);
    if (script.empty()) return driver.run(std::cin, std::cout, std::cerr);
    std::ifstream file(script);
    if (!file) {
        std::cerr << "vendra-drive: cannot read " << script << '\n';
        return 1;
    }
    return driver.run(file, std::cout, std::cerr);
}
