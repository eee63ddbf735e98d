// The template preparation of the authoring tools: turns an authored (unprepared) model into the prepared
// template the game loads. Nothing at run time calls it; `mosaic3d tool prepare-template IN OUT` does.
//
// The unprepared file is a node tree (vectors [x, y, z], rotations Euler degrees):
//   {"name": "Flag_USA", "type": "Flag_USA", "material": "Ball", "rotation": [0, 180, 0], "scale": [1, 1, 1],
//    "children": [{"name": "Band_1", "position": [0, 0, 0],
//                  "children": [{"position": [x, y, z], "material": "M12_red"}, ...]}, ...]}
// A child of the root that has children is a part; its children are marbles, each with the name of its
// material, from which the colour key is read. "type" may be left out when "name" is the model's name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "game/data/ModelTemplate.h"

namespace game {

class JsonReader;

class TemplatePreparer {
  public:
    // The colour key in a material name: characters 2-4 (from 1) "0_5" -> 17; else characters 2-3 as a
    // decimal number; when that fails and `current` is still -1, character 2 alone. A part that is not all
    // digits fails. -1 when nothing can be read.
    static int ColourKeyFromMaterialName(std::string_view materialName, int current = -1);

    // Whether a world rotation about the vertical axis counts as exactly 180 degrees (float noise allowed).
    static bool IsHalfTurn(float yawDegrees);
    // The world turn about the vertical axis of a node whose parent chain turns by `eulerChain` (root first).
    static float WorldYaw(const std::vector<glm::vec3>& eulerChain);

    // SetPostion: the colouring order of a part's marbles. Half turn: height ascending, then z descending,
    // then x ascending; otherwise z ascending, then x descending. Stable for equal keys.
    static void SetPostion(std::vector<ModelTemplate::Marble>& marbles, bool halfTurn);
    // SetY: height ascending, then z ascending, then x descending. Stable for equal keys.
    static void SetY(std::vector<ModelTemplate::Marble>& marbles);
    // The part order of SetUpCompoment: local height ascending, equal heights keep their authored order.
    static void SortPartsByHeight(std::vector<ModelTemplate::Part>& parts);

    // SetUpCompoment + SetUpMestMarblesFullModel + SetNameModel + SetPositionDefault + SetUpModelShowInList
    // on an unprepared model. Every problem is an error in `reader` (with the node path); any makes it fail.
    static std::optional<ModelTemplate> Prepare(const nlohmann::json& unprepared, JsonReader& reader);
    // SetUpMestMarblesFullModel: the mesh of every marble for the template's material.
    static void SetUpMestMarblesFullModel(ModelTemplate& model);
    // SetUpModelShowInList: every marble of a prepared template still has its collider, so every marble
    // of every part takes the black thumbnail look.
    static void SetUpModelShowInList(ModelTemplate& model);
    // Clear: the prepared template back to a plain node tree in the unprepared shape, without the game's
    // data (no colour keys, no MiddleToRotate, no thumbnail); marbles keep the base look `baseMaterial`.
    static nlohmann::json Clear(const ModelTemplate& model, std::string_view baseMaterial);
};

// `mosaic3d tool prepare-template IN OUT`: reads the unprepared file IN and writes the prepared template to
// OUT. 0 when done; 1 (a clear message on stderr) when IN cannot be read or prepared or OUT cannot be
// written.
int RunPrepareTemplate(const std::string& in, const std::string& out);

}  // namespace game
