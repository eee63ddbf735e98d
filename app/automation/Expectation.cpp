// Numbers compare by value whatever their JSON type, so `expect /time/frame == 120` holds for 120 and 120.0.
#include "app/automation/Expectation.h"

#include "app/automation/StateDump.h"
#include "engine/core/BoundedJsonReader.h"

namespace app {
namespace {

// Parses an expectation and tests it against the state dump. Parse reads the pointer, the operator
// and the value in that order and stops at the first it cannot read. Evaluate on a world builds
// just the section the pointer needs, which keeps a poll on every frame cheaper, and passes it to
// Evaluate on JSON. That one returns an empty string or a message that starts with the expectation
// itself.
const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

// The meaning depends on the actual value: part of a string, an equal element of an array, or a
// key of an object. Other pairings are false, not an error.
bool Contains(const nlohmann::json& actual, const nlohmann::json& expected) {
    if (actual.is_string() && expected.is_string())
        return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    if (actual.is_array()) {
        for (const auto& item : actual)
            if (item == expected) return true;
        return false;
    }
    if (actual.is_object() && expected.is_string()) return actual.contains(expected.get<std::string>());
    return false;
}

}  // namespace

std::optional<Expectation> Expectation::Parse(const std::string& pointer, const std::string& op,
                                              const std::string& value, std::string& error) {
    Expectation e;
    try {
        e.pointer = nlohmann::json::json_pointer(pointer);
    } catch (const nlohmann::json::exception&) {
        error = "'" + pointer + "' is not a JSON pointer (it starts with '/')";
        return std::nullopt;
    }
    e.pointerText = pointer;
    bool known = false;
    for (const char* k : kOps) known = known || op == k;
    if (!known) {
        error = "unknown operator '" + op + "'";
        return std::nullopt;
    }
    e.op = op;
    if (value.empty()) {
        error = "expect needs a value";
        return std::nullopt;
    }
    // `120` becomes a number and `true` a boolean, while `lost` is not JSON and stays a string. To
    // compare with the text 120, a script has to write it in quotes.
    if (auto parsed = engine::BoundedJsonReader::Parse(value, engine::BoundedJsonReader::kScript)) {
        e.expected = std::move(*parsed);
    } else {
        e.expected = value;  // a bare word
    }
    return e;
}

std::string Expectation::Evaluate(const StateDump& dump, engine::World& world) const {
    // The root pointer has no section name to cut out, and substr(1) on its empty text would
    // throw.
    if (pointer.empty()) return Evaluate(dump.Build(world));
    // The section's name is the pointer's first reference token (section names need no ~ escapes).
    const std::size_t end = pointerText.find('/', 1);
    // For "/time/frame" `end` is 5 and the name is the 4 characters "time"; for "/rate" there is
    // no second slash and the rest is taken.
    const std::string section = pointerText.substr(1, end == std::string::npos ? end : end - 1);
    return Evaluate(dump.BuildSection(world, section));
}

std::string Expectation::Evaluate(const nlohmann::json& dump) const {
    const std::string head = "expect " + pointerText + " " + op + " " + engine::BoundedJsonReader::DumpSafe(expected);
    // A missing value fails under every operator, `!=` included.
    if (!dump.contains(pointer)) return head + ": actual value is missing";
    const nlohmann::json& actual = dump.at(pointer);
    bool ok = false;
    if (op == "==") {
        ok = actual == expected;
    } else if (op == "!=") {
        ok = actual != expected;
    } else if (op == "contains") {
        ok = Contains(actual, expected);
    } else {
        // The JSON library also orders values of different types, by type, which would give
        // answers without meaning. Strings are ordered by character, so "10" is less than "9".
        const bool comparable = (actual.is_number() && expected.is_number()) ||
                                (actual.is_string() && expected.is_string());
        if (!comparable) return head + ": cannot order " + engine::BoundedJsonReader::DumpSafe(actual) + " against " + engine::BoundedJsonReader::DumpSafe(expected);
        if (op == "<") ok = actual < expected;
        if (op == "<=") ok = actual <= expected;
        if (op == ">") ok = actual > expected;
        if (op == ">=") ok = actual >= expected;
    }
    return ok ? std::string() : head + ": actual " + engine::BoundedJsonReader::DumpSafe(actual);
}

}  // namespace app
