// One batch is one transaction: the copies first (they keep what is in the file), then the saves, then the
// preferences. A failed batch is merged under the next one, whose newer values win.
#include "engine/store/SaveWriter.h"

#include "engine/store/SaveFile.h"

namespace engine {

SaveWriter::SaveWriter(SaveFile& file) : file_(file), thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SaveWriter::Handed() {
    ++handed_;
    wake_.notify_one();
}

void SaveWriter::Put(std::string key, std::string type, Encode encode) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.saves[std::move(key)] = Change{std::move(type), std::move(encode)};
    Handed();
}

void SaveWriter::Delete(std::string key) {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.saves[std::move(key)] = Change{std::nullopt, nullptr};
    Handed();
}

void SaveWriter::Copy(std::string from, std::string to) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A copy must see the file before the changes already waiting: those are written first.
    if (!pending_.saves.empty() || !pending_.prefs.empty()) {
        const uint64_t target = handed_;
        done_.wait(lock, [&] { return finished_ >= target; });
    }
    pending_.copies.emplace_back(std::move(from), std::move(to));
    Handed();
}

bool SaveWriter::WritePrefs(const std::map<std::string, std::optional<int>, std::less<>>& changes,
                            std::string& error) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (const auto& [key, value] : changes) pending_.prefs[key] = value;
    Handed();
    const uint64_t target = handed_;
    done_.wait(lock, [&] { return finished_ >= target; });
    error = lastPrefsError_;
    return lastPrefsOk_;
}

void SaveWriter::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t target = handed_;
    done_.wait(lock, [&] { return finished_ >= target; });
}

bool SaveWriter::Idle() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_ >= handed_;
}

std::vector<std::string> SaveWriter::TakeErrors() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out = std::move(errors_);
    errors_.clear();
    if (droppedErrors_) {
        out.push_back("save store: " + std::to_string(droppedErrors_) + " more write failures like these");
        droppedErrors_ = 0;
    }
    return out;
}

void SaveWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (pending_.empty() && stopping_) break;
        Batch batch = std::move(pending_);
        pending_ = Batch{};
        const uint64_t covered = handed_;
        // Earlier failures go under the batch: its own newer values replace theirs.
        for (auto& [key, change] : failed_.saves) batch.saves.emplace(key, std::move(change));
        for (auto& [key, value] : failed_.prefs) batch.prefs.emplace(key, value);
        failed_ = Batch{};
        const bool hadPrefs = !batch.prefs.empty();
        lock.unlock();
        std::string error;
        const bool ok = Commit(batch, error);
        // Freed here, outside the lock, so that a save point never waits for the last value's memory.
        if (ok) batch = Batch{};
        lock.lock();
        if (!ok) {
            if (errors_.size() < kKeptErrors)
                errors_.push_back(error);
            else
                ++droppedErrors_;
            // The copies are not retried: the rows they would copy may have changed by then.
            batch.copies.clear();
            for (auto& [key, change] : batch.saves) failed_.saves.emplace(key, std::move(change));
            for (auto& [key, value] : batch.prefs) failed_.prefs.emplace(key, value);
        }
        if (hadPrefs) {
            lastPrefsOk_ = ok;
            lastPrefsError_ = ok ? std::string() : error;
        }
        finished_ = covered;
        done_.notify_all();
    }
}

bool SaveWriter::Commit(Batch& batch, std::string& error) {
    // Encoding happens before the transaction opens, so that the write lock is held only for the writes.
    std::map<std::string, std::string, std::less<>> texts;
    for (auto it = batch.saves.begin(); it != batch.saves.end();) {
        if (!it->second.type) {
            ++it;
            continue;
        }
        std::string why;
        std::optional<std::string> text = it->second.encode(why);
        if (!text) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (errors_.size() < kKeptErrors)
                errors_.push_back("save key '" + it->first + "' cannot be encoded (" + why + "); the value is not saved");
            it = batch.saves.erase(it);
            continue;
        }
        texts.emplace(it->first, std::move(*text));
        ++it;
    }
    bool ok = file_.Begin();
    for (auto c = batch.copies.begin(); ok && c != batch.copies.end(); ++c) ok = file_.CopySave(c->first, c->second);
    for (auto s = batch.saves.begin(); ok && s != batch.saves.end(); ++s) {
        if (!s->second.type)
            ok = file_.DeleteSave(s->first);
        else
            ok = file_.PutSave(s->first, *s->second.type, texts.find(s->first)->second);
    }
    for (auto p = batch.prefs.begin(); ok && p != batch.prefs.end(); ++p)
        ok = p->second ? file_.PutPref(p->first, *p->second) : file_.DeletePref(p->first);
    ok = ok && file_.Commit();
    if (!ok) {
        std::string keys;
        for (const auto& [key, change] : batch.saves) keys += (keys.empty() ? "'" : ", '") + key + "'";
        for (const auto& [key, value] : batch.prefs) keys += (keys.empty() ? "'" : ", '") + key + "'";
        error = (batch.saves.size() + batch.prefs.size() == 1 ? "save key " : "save keys ") + keys +
                " could not be written (" + file_.LastError() + ")";
        file_.Rollback();
    }
    return ok;
}

}  // namespace engine
