#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Writes files durably and atomically, as FileUtils::writeFileAtomically does, on a thread of its own, so that a
// frame never waits on the disk. Files handed over together are written together, with one folder sync. A path
// handed over again before it was written is written once, with the newer bytes.
//
// Files handed over for a file set (see FileSet) are committed to it, all of them or none. A commit that fails is
// kept and joins the next one handed over for that set, below its newer bytes, so that no later commit leaves an
// older file standing beside newer ones.
//
// A child process made by fork() starts with nothing queued and writes only what it hands over itself.
class FileWriter {
public:
    static FileWriter& instance();

    void write(std::vector<std::pair<std::string, std::string>> files);
    // Commits the files to the file set whose manifest is at `manifestPath`, numbered `serial`.
    void commit(const std::string& manifestPath, std::uint64_t serial,
                std::vector<std::pair<std::string, std::string>> files);
    // Waits until everything handed over so far is written or has failed.
    void finish();
    // The paths whose latest write failed, each given once; a path written well afterwards is not among them.
    std::vector<std::string> takeFailures();

    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

private:
    struct Batch;
    struct State;
    FileWriter();
    ~FileWriter();
    static void run(State* state);
    static State* sForking;  // the state whose lock a fork() in progress holds

    State* mState;
};

}  // namespace engine
