// `expect POINTER OP VALUE`: a JSON pointer into the state dump compared with a JSON literal (a bare word is
// read as a string). OP is one of == != < <= > >= contains.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace app {

class StateDump;

struct Expectation {
    nlohmann::json::json_pointer pointer;
    std::string pointerText;
    std::string op;
    nlohmann::json expected;

    // Null with `error` set when the pointer, the operator or the value cannot be read.
    static std::optional<Expectation> Parse(const std::string& pointer, const std::string& op,
                                            const std::string& value, std::string& error);
    // Empty when the dump satisfies it; otherwise the message naming pointer, expected and actual.
    std::string Evaluate(const nlohmann::json& dump) const;
    // Evaluate against the dump's one section the pointer reaches into (the whole dump for the root pointer).
    std::string Evaluate(const StateDump& dump, engine::World& world) const;
};

}  // namespace app
