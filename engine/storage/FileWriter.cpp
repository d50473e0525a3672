#include "engine/storage/FileWriter.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/storage/FileUtils.h"

namespace engine {

struct FileWriter::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::string, std::string>> queued;
    std::vector<std::string> failures;
    bool writing = false;
    bool stopping = false;
    std::thread thread;
};

FileWriter::State* FileWriter::sForking = nullptr;

FileWriter& FileWriter::instance() {
    static FileWriter writer;
    return writer;
}

FileWriter::FileWriter() : mState(new State) {
    // The mutex is held across fork(), so the child never copies a half-made change. The child has no writing
    // thread: it forgets the parent's state, whose lock and thread belong to the parent, and starts afresh.
    ::pthread_atfork(
        [] {
            sForking = instance().mState;
            sForking->mutex.lock();
        },
        [] { sForking->mutex.unlock(); },
        [] {
            // The parent's state is left as it is: destroying its lock or its thread here is not allowed.
            instance().mState = new State;
        });
}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(mState->mutex);
        mState->stopping = true;
    }
    mState->changed.notify_all();
    if (mState->thread.joinable()) mState->thread.join();
    delete mState;
}

void FileWriter::write(std::vector<std::pair<std::string, std::string>> files) {
    if (files.empty()) return;
    State& state = *mState;
    {
        std::lock_guard lock(state.mutex);
        for (auto& file : files) {
            auto same = std::find_if(state.queued.begin(), state.queued.end(),
                                     [&](const auto& queued) { return queued.first == file.first; });
            if (same != state.queued.end())
                same->second = std::move(file.second);
            else
                state.queued.push_back(std::move(file));
        }
        if (!state.thread.joinable()) state.thread = std::thread(run, &state);
    }
    state.changed.notify_all();
}

void FileWriter::finish() {
    State& state = *mState;
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&] { return state.queued.empty() && !state.writing; });
}

std::vector<std::string> FileWriter::takeFailures() {
    std::lock_guard lock(mState->mutex);
    return std::exchange(mState->failures, {});
}

void FileWriter::run(State* state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        state->changed.wait(lock, [&] { return !state->queued.empty() || state->stopping; });
        if (state->queued.empty()) return;
        auto batch = std::exchange(state->queued, {});
        state->writing = true;
        lock.unlock();
        const std::vector<std::string> failed = FileUtils::writeFilesAtomically(batch);
        lock.lock();
        state->writing = false;
        for (const auto& [path, bytes] : batch) {
            auto known = std::find(state->failures.begin(), state->failures.end(), path);
            const bool failedNow = std::find(failed.begin(), failed.end(), path) != failed.end();
            if (failedNow && known == state->failures.end()) state->failures.push_back(path);
            if (!failedNow && known != state->failures.end()) state->failures.erase(known);
        }
        state->changed.notify_all();
    }
}

}  // namespace engine
