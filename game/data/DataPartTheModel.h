// One part's entry in the progress record: which of its marbles were coloured, in colouring order, and
// whether the part was ever revealed. The part's component on screen refers to this very object (shared), so
// a colour recorded by the game is in the record at once.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class JsonReader;

class DataPartTheModel {
  public:
    std::vector<int> listIdMarblesFillColor;  // marble ids in the order they were coloured, no duplicates
    bool IsShow = false;                      // the part has been the current part at least once

    void SetDataPartTheModel(std::vector<int> listID, bool isShow);
    bool Contains(int id) const;
    bool AddId(int id);  // appends unless present; true when appended

    bool operator==(const DataPartTheModel&) const = default;

    // The saved form: {"listIdMarblesFillColor": [ids], "IsShow": bool}. Decoding keeps what it can: a
    // mistyped field becomes its default, a negative, non-integer or repeated id is dropped; each with an
    // error at `path` in `reader`.
    nlohmann::json ToJson() const;
    static DataPartTheModel FromJson(const nlohmann::json& json, const std::string& path, JsonReader& reader);
};

using DataPartTheModelRef = std::shared_ptr<DataPartTheModel>;

}  // namespace game
