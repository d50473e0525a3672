#include "engine/storage/FileWriter.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/storage/FileSet.h"
#include "engine/storage/FileUtils.h"

namespace engine {

using Files = std::vector<std::pair<std::string, std::string>>;

// Files to write one by one (no manifest) or to commit to one file set.
struct FileWriter::Batch {
    std::string manifest;
    std::uint64_t serial = 0;
    Files files;

    // Takes the newer bytes of `newer` over these.
    void overlay(Files newer) {
        for (auto& file : newer) {
            auto same =
                std::find_if(files.begin(), files.end(), [&](const auto& had) { return had.first == file.first; });
            if (same != files.end())
                same->second = std::move(file.second);
            else
                files.push_back(std::move(file));
        }
    }
};

struct FileWriter::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Batch> queued;
    std::vector<Batch> failedCommits;  // waiting for the next commit to their set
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

namespace {

template <class Batches>
auto findBatch(Batches& batches, const std::string& manifest) {
    return std::find_if(batches.begin(), batches.end(), [&](const auto& batch) { return batch.manifest == manifest; });
}

}  // namespace

void FileWriter::write(Files files) { commit("", 0, std::move(files)); }

void FileWriter::commit(const std::string& manifestPath, std::uint64_t serial, Files files) {
    if (files.empty()) return;
    State& state = *mState;
    {
        std::lock_guard lock(state.mutex);
        auto queued = findBatch(state.queued, manifestPath);
        if (queued == state.queued.end()) {
            Batch batch{manifestPath, serial, {}};
            if (auto failed = findBatch(state.failedCommits, manifestPath); failed != state.failedCommits.end()) {
                batch.files = std::move(failed->files);
                state.failedCommits.erase(failed);
            }
            state.queued.push_back(std::move(batch));
            queued = state.queued.end() - 1;
        }
        queued->serial = serial;
        queued->overlay(std::move(files));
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
        Batch batch = std::move(state->queued.front());
        state->queued.erase(state->queued.begin());
        state->writing = true;
        lock.unlock();
        std::vector<std::string> failed;
        if (batch.manifest.empty()) {
            failed = FileUtils::writeFilesAtomically(batch.files);
        } else if (!FileSet(batch.manifest).commit(batch.files, batch.serial)) {
            for (const auto& file : batch.files) failed.push_back(file.first);
        }
        lock.lock();
        state->writing = false;
        for (const auto& [path, bytes] : batch.files) {
            auto known = std::find(state->failures.begin(), state->failures.end(), path);
            const bool failedNow = std::find(failed.begin(), failed.end(), path) != failed.end();
            if (failedNow && known == state->failures.end()) state->failures.push_back(path);
            if (!failedNow && known != state->failures.end()) state->failures.erase(known);
        }
        if (!batch.manifest.empty() && !failed.empty()) {
            // The set's next commit carries these files too, under whatever newer bytes it brings.
            if (auto next = findBatch(state->queued, batch.manifest); next != state->queued.end()) {
                Batch newer = std::move(*next);
                *next = std::move(batch);
                next->serial = newer.serial;
                next->overlay(std::move(newer.files));
            } else {
                state->failedCommits.push_back(std::move(batch));
            }
        }
        state->changed.notify_all();
    }
}

}  // namespace engine
