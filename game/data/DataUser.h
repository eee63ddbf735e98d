// Holds the player's progress record (dataUserAllModel) for the whole game and moves it to and from the save
// store under "DataAllModel". One instance, reached as DataUser::I(). See DataAllModel.h for where each of
// the record's operations lives.
#pragma once
#include "game/data/DataAllModel.h"
#include "game/data/Singleton.h"

namespace game {

class DataUser : public Singleton<DataUser> {
  public:
    DataAllModel dataUserAllModel;

    // Record step 1, in the first frame.
    void Start() override;

    // Record step 1: when the store has "DataAllModel", the whole record is read and replaces the one in
    // memory (true); otherwise the record stays as it is and a trace is written (false). A damaged record
    // costs only its damaged entries: the rest is used, and the stored value is kept before it is replaced.
    bool LoadDataAllModel();
    // Record step 7: writes the whole record under "DataAllModel".
    void SaveDataAllModel();

    // Record step 2 (a pick in a selection screen, or the automation's `open`): creates the model's record
    // when it has none and saves at once; an existing record is only fitted to the template (nothing saved).
    // Returns the model's entry.
    DataModelRef OpenModel(TypeModel type, const ModelTemplate& model);
    // Record step 3: a fresh record replaces the model's; nothing is saved until the next save point.
    DataModelRef ResetDataModel(TypeModel type, const ModelTemplate& model);
    // Record step 4: the marble a ball was launched at. False when it was recorded already or has no entry.
    bool AddIdColorMaskFill(TypeModel type, int typePart, int id);

  private:
    bool keptDamagedRecord_ = false;  // the stored record that could be used only in part has its kept copy
};

}  // namespace game
