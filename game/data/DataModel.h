// One model's progress: started, finished, and an entry per template part in the template's part order.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/DataPartTheModel.h"
#include "game/data/OrderedMap.h"

namespace game {

class JsonReader;
struct ModelTemplate;

// Part key (the part node's child index in the template) -> the part's entry. Iterates in insertion order;
// entries are never null.
using DataPartMap = OrderedMap<int, DataPartTheModelRef>;

class DataModel {
  public:
    bool IsPlay = false;  // the first part holds at least one coloured marble
    bool IsDone = false;  // the model is finished
    DataPartMap DataPartTheModel;

    void SetDataModel(DataPartMap dataPart, bool isPlay, bool isDone);

    // A fresh part map for `model`: one empty, unrevealed entry per template part, in the template's order.
    static DataPartMap InitializeDataModel(const ModelTemplate& model);

    // Record step 5 (reached through the gameplay controller's SetDataPartTheModel): stores `data` under
    // `typePart` (in place when the key exists, appended otherwise); then IsPlay := true when the FIRST
    // entry's list holds an id. Later parts never start a model.
    void SetDataPartTheModel(int typePart, DataPartTheModelRef data);

    // Record step 4 on this model: appends `id` to the part's list unless it is there. False (and an error)
    // when the part key is not in the map, or the id is already recorded (no error then).
    bool AddIdColorMaskFill(int typePart, int id);

    // Makes a record read from the store fit `model` before the game applies it: entries for unknown part
    // keys are dropped, ids outside the part's marbles (and repeats) are dropped, missing parts get an empty
    // entry, and the entries are put in the template's part order. Each change is logged as an error naming
    // `where`. Returns the number of changes (0: the record fitted).
    int FitToTemplate(const ModelTemplate& model, std::string_view where);

    // {"IsPlay": bool, "IsDone": bool, "DataPartTheModel": [[partKey, {part}], ...]} - pairs keep the order.
    nlohmann::json ToJson() const;
    static DataModel FromJson(const nlohmann::json& json, const std::string& path, JsonReader& reader);
};

using DataModelRef = std::shared_ptr<DataModel>;

}  // namespace game
