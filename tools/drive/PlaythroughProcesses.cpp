// The road in a row of processes: each plays until the game is due to be closed, and exits; the next takes the road
// up from the saves the last one left, on its clock, as a player closes the game and starts it again.
#include <fmt/format.h>

#include <cstdint>
#include <ostream>

#include <sys/wait.h>
#include <unistd.h>

#include "tools/drive/Playthrough.h"

namespace drive {

namespace {

// The exit status of a process that closed the game for the next one to start it again.
constexpr int kRestartDue = 3;

// What a process hands to the next through a pipe.
struct Handover {
    std::int64_t clock = 0;
    unsigned town = 0;
    unsigned fanRank = 0;
};

}  // namespace

int Playthrough::runInProcesses(Options options, bool resume, std::ostream& output) {
    options = withClockAndSaves(std::move(options));
    const double roadStart = double(*options.clock);
    std::optional<Place> expected;
    for (;;) {
        output.flush();
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            output << "the road cannot start a process: no pipe\n";
            return 1;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            output << "the road cannot start a process\n";
            return 1;
        }
        if (child == 0) {
            ::close(pipeEnds[0]);
            Playthrough road(options, output);
            road.setRestartInNewProcess(true);
            road.setResume(resume || expected);
            if (expected) road.expectOnResume(*expected, roadStart);
            const Result result = road.run();
            Handover handover;
            handover.clock = result.clock;
            if (result.restartAt) {
                handover.town = result.restartAt->town;
                handover.fanRank = result.restartAt->fanRank;
            }
            const bool written = ::write(pipeEnds[1], &handover, sizeof handover) == sizeof handover;
            output.flush();
            // As the program ends: nothing of this process's game is torn down by hand.
            ::_exit(!written ? 1 : result.restartAt ? kRestartDue : result.stop.empty() ? 0 : 1);
        }
        ::close(pipeEnds[1]);
        Handover handover;
        const bool handed = ::read(pipeEnds[0], &handover, sizeof handover) == sizeof handover;
        ::close(pipeEnds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status)) {
            output << fmt::format("the road ends: the game's process died (signal {})\n",
                                  WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            return 1;
        }
        if (WEXITSTATUS(status) != kRestartDue) return WEXITSTATUS(status);
        if (!handed) {
            output << "the road ends: the closed game handed nothing over\n";
            return 1;
        }
        options.clock = handover.clock;
        expected = Place{handover.town, handover.fanRank};
        resume = true;
    }
}

}  // namespace drive
