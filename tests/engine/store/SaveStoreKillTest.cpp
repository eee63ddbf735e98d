// A save cut off by the process being killed must leave the previous value or the new one, complete, in a
// file that opens cleanly; and a save that had returned must survive the kill.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/store/SaveStore.h"

using engine::SaveStore;
using store_testing::Errors;
using store_testing::FilesContaining;

namespace {

constexpr const char* kRecordKey = "DataAllModel";
constexpr int kRounds = 40;
constexpr int kVariants = 4;
constexpr int64_t kReady = -1;  // reported once the child's store is open

// Large values whose every byte depends on the counter's variant, so that a torn write cannot look whole.
struct Records {
    std::vector<nlohmann::json> variants;
    Records() {
        for (int i = 0; i < kVariants; ++i) variants.push_back(store_testing::BigValue(i + 1, 64'000));
    }
    nlohmann::json operator()(int64_t counter) const {
        nlohmann::json v = variants[static_cast<std::size_t>(counter % kVariants)];
        v["counter"] = counter;
        return v;
    }
};

int ThreadCount() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
    }
    return -1;
}

bool AnyLoggedError() { return !Errors().empty(); }

void Report(int fd, int64_t value) {
    if (write(fd, &value, sizeof value) != sizeof value) _exit(13);
}

// The child: saves one record after another, reporting each counter once its saves have been written.
[[noreturn]] void SaveUntilKilled(const store_testing::fs::path& file, const Records& records, int reportFd) {
    engine::Log::Clear();
    auto store = SaveStore::Open(file);
    if (!store->persistent() || AnyLoggedError()) _exit(10);
    int64_t counter = store->Load<nlohmann::json>(kRecordKey).value("counter", int64_t{-1});
    if (counter < 0) _exit(11);
    for (bool first = true;; first = false) {
        ++counter;
        store->Save(kRecordKey, records(counter));
        store->Save("Coin", static_cast<int>(counter));
        store->WaitUntilWritten();  // a save counts once its commit has ended
        if (AnyLoggedError()) _exit(12);
        // Ready once the writer has committed once, so that the delays that follow fall among the saves.
        if (first) Report(reportFd, kReady);
        Report(reportFd, counter);
    }
}

// The last counter the child reported, if any.
std::optional<int64_t> LastReported(int fd) {
    std::optional<int64_t> last;
    // Reports are 8 bytes each and a pipe never splits a write that small, but a read may end mid-stream.
    int64_t buffer[512];
    ssize_t n;
    std::size_t carry = 0;
    while ((n = read(fd, reinterpret_cast<char*>(buffer) + carry, sizeof buffer - carry)) > 0) {
        const std::size_t bytes = carry + static_cast<std::size_t>(n);
        if (bytes >= sizeof(int64_t) && buffer[bytes / sizeof(int64_t) - 1] != kReady)
            last = buffer[bytes / sizeof(int64_t) - 1];
        carry = bytes % sizeof(int64_t);
        if (carry) std::memmove(buffer, reinterpret_cast<char*>(buffer) + bytes - carry, carry);
    }
    return last;
}

using SaveStoreKillTest = store_testing::StoreTest;

TEST_F(SaveStoreKillTest, AKilledSaverLeavesTheLastCompleteValue) {
    const Records records;
    {
        auto store = SaveStore::Open(file());
        store->Save(kRecordKey, records(0));
        store->Save("Coin", 0);
    }
    // The child must not inherit another thread's locks: the store's checkpointer ends with the store.
    ASSERT_EQ(ThreadCount(), 1);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Most kills land among the saves, some long enough after the start for background checkpoints to run;
    // every eighth lands anywhere from the start, in the middle of opening and recovering the file.
    std::uniform_int_distribution<int> delayMs(0, 250);
    int64_t stored = 0;
    int storedCoin = 0;
    int roundsThatSaved = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(file(), records, fds[1]);
        }
        close(fds[1]);
        int64_t ready = 0;
        if (round % 8 != 7) {
            ASSERT_EQ(read(fds[0], &ready, sizeof ready), ssize_t{sizeof ready});
        }
        const int delay = round % 8 == 7 ? delayMs(rng) / 4 : delayMs(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with " << WEXITSTATUS(status);
        const std::optional<int64_t> reported = LastReported(fds[0]);
        close(fds[0]);

        engine::Log::Clear();
        auto store = SaveStore::Open(file());
        ASSERT_TRUE(store->persistent());
        ASSERT_TRUE(Errors().empty()) << testing::PrintToString(Errors());
        ASSERT_TRUE(FilesContaining(dir.path(), ".corrupt-").empty());
        const nlohmann::json value = store->Load<nlohmann::json>(kRecordKey);
        const int64_t counter = value.value("counter", int64_t{-1});
        // What had returned is there; at most the one save in flight may have landed too.
        const int64_t floor = reported.value_or(stored);
        ASSERT_TRUE(counter == floor || counter == floor + 1) << counter << " after " << floor;
        ASSERT_TRUE(value == records(counter)) << "record " << counter << " is not whole";
        // The coin is saved after its record, so it may lag: a kill between the two saves, in this round or an
        // earlier one, leaves it behind. It never runs ahead and never goes back.
        const int coin = store->Load<int>("Coin");
        ASSERT_TRUE(coin <= counter && coin >= storedCoin) << coin << " beside record " << counter;
        storedCoin = coin;
        if (counter > stored) ++roundsThatSaved;
        stored = counter;
    }
    // Most kills must land while the child is saving, or the test proves little.
    EXPECT_GT(roundsThatSaved, kRounds / 2);
}

}  // namespace
