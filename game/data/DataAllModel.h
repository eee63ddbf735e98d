// The player's whole progress record: an entry for every model ever opened. Saved as one value under
// "DataAllModel"; nlohmann's to_json/from_json let the save store write and read it directly.
//
// Where the record's operations live:
//   1 load at start ........ DataUser::Start / DataUser::LoadDataAllModel (the ball list repeats it)
//   2 open a model ......... DataUser::OpenModel (saves when it created the record) ->
//   DataAllModel::OpenModel 3 replay ............... DataUser::ResetDataModel -> DataAllModel::ResetDataModel
//   (saves nothing) 4 record a marble ...... DataUser::AddIdColorMaskFill -> DataAllModel::AddIdColorMaskFill
//   5 reveal/update a part . DataModel::SetDataPartTheModel (the gameplay controller's SetDataPartTheModel)
//   6 finish ............... the gameplay controller sets DataModel::IsDone
//   7 save ................. DataUser::SaveDataAllModel
//   8 erase ................ KeyES3Manager::DeleteDataProcess
#pragma once
#include <map>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/DataModel.h"
#include "game/data/TypeModel.h"

namespace game {

class JsonReader;
struct ModelTemplate;

class DataAllModel {
  public:
    std::map<TypeModel, DataModelRef> DataAll;  // entries are never null

    DataModelRef Find(TypeModel type) const;  // null when the model was never opened

    // Record step 2 without the save: creates the entry with one part per template part when there is none
    // (`*created` := true: the caller saves), otherwise only fits the existing entry to the template. Returns
    // the model's entry.
    DataModelRef OpenModel(TypeModel type, const ModelTemplate& model, bool* created = nullptr);
    // Record step 3: a fresh, unstarted entry replaces the model's entry; returns it.
    DataModelRef ResetDataModel(TypeModel type, const ModelTemplate& model);
    // Record step 4: appends `id` to the part's list unless it is there. False when the model or part has no
    // entry (an error) or the id is already recorded.
    bool AddIdColorMaskFill(TypeModel type, int typePart, int id);

    // {"DataAll": [[typeModelNumber, {model}], ...]}. Decoding skips what it cannot use (an unknown model
    // number, a repeated model, a mistyped entry) with an error each.
    nlohmann::json ToJson() const;
    static DataAllModel FromJson(const nlohmann::json& json, JsonReader& reader);
    // Every whole model entry found in the text of a record that no longer parses (cut short, a stray byte):
    // each "[number, {model}]" that reads on its own is kept, whatever surrounds it. `*found` := how many
    // entries were tried.
    static DataAllModel Salvage(std::string_view text, JsonReader& reader, int* found = nullptr);
    // A deep copy that shares nothing with this record, for the store's writer to encode while play goes on.
    std::shared_ptr<const DataAllModel> Snapshot() const;

  private:
    // Decodes one [model number, model] pair at `at` into DataAll; false (with an error) when it cannot.
    bool AddEntry(const nlohmann::json& entry, const std::string& at, JsonReader& reader);
};

void to_json(nlohmann::json& json, const DataAllModel& record);
void from_json(const nlohmann::json& json, DataAllModel& record);  // never throws; problems are logged

}  // namespace game
