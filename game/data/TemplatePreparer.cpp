// Template preparation. The engine's own Euler convention (through engine::Node) decides the world turn, so
// the tool and the game agree on what a half turn is.
#include "game/data/TemplatePreparer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/BoundedJsonReader.h"
#include "engine/core/Node.h"
#include "game/data/JsonReader.h"

namespace game {
using nlohmann::json;

namespace {

// The whole text as a non-negative decimal number, or nothing: "12" -> 12; "1_", "", "+1" -> nothing.
std::optional<int> ParseDigits(std::string_view text) {
    // Without this test an empty text would skip the loop and read as 0, which is a usable colour
    // key.
    if (text.empty()) return std::nullopt;
    int value = 0;
    // Callers here pass at most two characters, so the value stays within 0 to 99 and cannot
    // overflow; "12" becomes 1, then 1 * 10 + 2.
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Lexicographic "less" on (key 1, key 2, key 3), each ascending or descending.
struct Axis {
    int component;  // 0 x, 1 y, 2 z
    bool descending;
};
// The first axis on which two marbles differ decides their order; later axes only break ties.
void StableSortBy(std::vector<ModelTemplate::Marble>& marbles, std::initializer_list<Axis> axes) {
    std::stable_sort(marbles.begin(), marbles.end(),
                     [&](const ModelTemplate::Marble& a, const ModelTemplate::Marble& b) {
                         for (const Axis& axis : axes) {
                             const float va = a.position[axis.component], vb = b.position[axis.component];
                             // The comparison is exact because a sort needs consistent ties: with
                             // a tolerance, a could equal b and b equal c while a and c differ.
                             // Heights of 0.1 and 0.1001 are therefore separate rows.
                             if (va != vb) return axis.descending ? va > vb : va < vb;
                         }
                         return false;
                     });
}

}  // namespace

int TemplatePreparer::ColourKeyFromMaterialName(std::string_view materialName, int current) {
    // Must come before the digit tests: in "M0_5" the pair "0_" is no number, so the fallback
    // would read the single digit and return 0.
    if (materialName.size() >= 4 && materialName.substr(1, 3) == "0_5") return 17;
    int number = current;
    // Two digits override `current`, while one digit only fills a missing key. "M12_red" gives 12
    // even when `current` is 5; "M7_red" keeps that 5 and gives 7 only when `current` is -1.
    std::optional<int> two = materialName.size() >= 3 ? ParseDigits(materialName.substr(1, 2)) : std::nullopt;
    if (two) {
        number = *two;
    } else if (number == -1 && materialName.size() >= 2) {
        if (auto one = ParseDigits(materialName.substr(1, 1))) number = *one;
    }
    return number;
}

bool TemplatePreparer::IsHalfTurn(float yawDegrees) {
    // fmod keeps the sign of its input, so -180 stays -180 and needs the extra 360 to be
    // recognised; 540 wraps straight to 180.
    float wrapped = std::fmod(yawDegrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    return std::abs(wrapped - 180.0f) < 1e-3f;
}

// Multiplies the local rotations from root to leaf and lets a scratch node convert the product
// back to Euler angles. Adding the y angles would be wrong as soon as a link also turns about x or
// z.
float TemplatePreparer::WorldYaw(const std::vector<glm::vec3>& eulerChain) {
    // glm takes w first, so this is the identity and an empty chain means no turn.
    glm::quat world(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Node probe("yaw");
    for (const glm::vec3& euler : eulerChain) {
        probe.SetLocalEulerAngles(euler);
        world = world * probe.localRotation();
    }
    probe.SetLocalRotation(world);
    return probe.localEulerAngles().y;
}

// The resulting list order becomes the marble ids, so changing a sort key renumbers the marbles of
// newly prepared templates. Without a half turn height is not compared: marbles that differ only
// in y keep their authored order.
void TemplatePreparer::SetPostion(std::vector<ModelTemplate::Marble>& marbles, bool halfTurn) {
    if (halfTurn)
        StableSortBy(marbles, {{1, false}, {2, true}, {0, false}});
    else
        StableSortBy(marbles, {{2, false}, {0, true}});
}

void TemplatePreparer::SetY(std::vector<ModelTemplate::Marble>& marbles) {
    StableSortBy(marbles, {{1, false}, {2, false}, {0, true}});
}

void TemplatePreparer::SortPartsByHeight(std::vector<ModelTemplate::Part>& parts) {
    std::stable_sort(parts.begin(), parts.end(),
                     [](const ModelTemplate::Part& a, const ModelTemplate::Part& b) {
                         return a.resetVector3.y < b.resetVector3.y;
                     });
}

std::optional<ModelTemplate> TemplatePreparer::Prepare(const json& root, JsonReader& reader) {
    // The reader may already hold errors, so success is judged by whether the count grows. Reading
    // goes on after most problems, so that one run reports as many as possible.
    const std::size_t before = reader.errorCount();
    if (!root.is_object()) {
        reader.Error("", "expected a model node, found " + std::string(root.type_name()));
        return std::nullopt;
    }
    ModelTemplate model;
    const std::string rootName = reader.StringOr(root, "", "name", "", false);
    const std::string typeName = reader.StringOr(root, "", "type", rootName, false);
    // "None" is a name in the model table too, so it has to be refused separately.
    if (auto type = TypeModelFromName(typeName); type && *type != TypeModel::None)
        model.type = *type;
    else
        reader.Error("type",
                     "unknown model \"" + typeName + "\" (give \"type\" or name the root after the model)");
    const std::string materialName = reader.StringOr(root, "", "material", "");
    if (auto material = ModelMaterialFromName(materialName); material && *material != ModelMaterial::None)
        model.material = *material;
    else
        reader.Error("material", "expected \"Ball\" or \"Brick\", found \"" + materialName + "\"");
    model.rotation = reader.Vec3Or(root, "", "rotation", glm::vec3(0.0f), false);
    model.scale = reader.Vec3Or(root, "", "scale", glm::vec3(1.0f), false);

    const json* children = reader.Member(root, "", "children");
    if (children && !children->is_array()) {
        reader.Error("children", "expected a list of nodes");
        // Skips the loop below and also the "no part" error, which would only repeat this problem.
        children = nullptr;
    }
    // SetUpCompoment: every child of the root with children is a part, keyed by its child index.
    for (std::size_t c = 0; children && c < children->size(); ++c) {
        const json& node = (*children)[c];
        const std::string path = JsonReader::Index("children", c);
        if (!node.is_object()) {
            reader.Error(path, "expected a node, found " + std::string(node.type_name()));
            continue;
        }
        const json* marbles = reader.Member(node, path, "children", false);
        // A skipped child still uses up its index: with parts at children 0 and 2 and an empty
        // node at 1, the part keys are 0 and 2.
        if (!marbles || !marbles->is_array() || marbles->empty()) continue;  // not a part
        ModelTemplate::Part part;
        part.name = reader.StringOr(node, path, "name", "Part_" + std::to_string(c + 1), false);
        part.typePart = static_cast<int>(c);
        part.resetVector3 = reader.Vec3Or(node, path, "position", glm::vec3(0.0f), false);
        part.rotation = reader.Vec3Or(node, path, "rotation", glm::vec3(0.0f), false);
        const std::string marblesPath = JsonReader::Join(path, "children");
        for (std::size_t m = 0; m < marbles->size(); ++m) {
            const json& marbleNode = (*marbles)[m];
            const std::string at = JsonReader::Index(marblesPath, m);
            ModelTemplate::Marble marble;
            const std::size_t marbleErrors = reader.errorCount();
            marble.position = reader.Vec3Or(marbleNode, at, "position", glm::vec3(0.0f));
            // A marble without a usable position is dropped before its other fields can add
            // follow-up errors. The gap does no harm, since the recorded error rejects the whole
            // template.
            if (reader.errorCount() != marbleErrors) continue;
            marble.rotation = reader.Vec3Or(marbleNode, at, "rotation", glm::vec3(0.0f), false);
            // A "Number" already in the file is only a fallback for the material name; -1 stands
            // for no key.
            int current = -1;
            if (const json* number = reader.Member(marbleNode, at, "Number", false))
                current = reader.Int(*number, JsonReader::Join(at, "Number")).value_or(-1);
            const std::string name = reader.StringOr(marbleNode, at, "material", "");
            marble.Number = ColourKeyFromMaterialName(name, current);
            // Only the lower bound is tested, as no palette is known here; FromJson checks the
            // upper one when given a palette size.
            if (marble.Number < 0)
                reader.Error(JsonReader::Join(at, "material"),
                             "no colour key in the material name \"" + name + "\"");
            part.marbles.push_back(marble);
        }
        // Both turns count: a root and a part each turned 180 degrees about y cancel out, so that
        // part gets the ordinary order.
        SetPostion(part.marbles, IsHalfTurn(WorldYaw({model.rotation, part.rotation})));
        model.parts.push_back(std::move(part));
    }
    if (model.parts.empty() && children)
        reader.Error("children", "no part: no child of the root has children");
    // Sorting moves the parts but leaves `typePart` alone, so each key still names the authored
    // child. Heights 0.2 and 0 for children 0 and 1 give the key order 1, 0.
    SortPartsByHeight(model.parts);

    // Replaces the authored root name, which may differ from the model's when "type" is given.
    model.name = std::string(NameOf(model.type));  // SetNameModel
    SetUpMestMarblesFullModel(model);
    // Has to follow the part sort, because entry i of the thumbnail counts belongs to part i.
    SetUpModelShowInList(model);
    if (reader.errorCount() != before) return std::nullopt;
    return model;
}

void TemplatePreparer::SetUpMestMarblesFullModel(ModelTemplate& model) {
    model.mesh = model.material == ModelMaterial::Ball ? ModelTemplate::kMeshBall : ModelTemplate::kMeshBrick;
}

void TemplatePreparer::SetUpModelShowInList(ModelTemplate& model) {
    // Starting from a fresh Thumbnail restores the default look and drops old counts, so a second
    // call does not append to them.
    model.thumbnail = ModelTemplate::Thumbnail{};
    for (const ModelTemplate::Part& part : model.parts)
        model.thumbnail.marbles.push_back(static_cast<int>(part.marbles.size()));
}

// Children are written in colouring order, so preparing the result again numbers `typePart` by
// that order, not by the original child indices.
json TemplatePreparer::Clear(const ModelTemplate& model, std::string_view baseMaterial) {
    json parts = json::array();
    for (const ModelTemplate::Part& part : model.parts) {
        json marbles = json::array();
        for (const ModelTemplate::Marble& marble : part.marbles) {
            json node{{"position", Vec3ToJson(marble.position)}};
            // A zero rotation is left out; Prepare reads a missing one as zero.
            if (marble.rotation != glm::vec3(0.0f)) node["rotation"] = Vec3ToJson(marble.rotation);
            node["material"] = baseMaterial;
            marbles.push_back(std::move(node));
        }
        json node{{"name", part.name}, {"position", Vec3ToJson(part.resetVector3)}};
        if (part.rotation != glm::vec3(0.0f)) node["rotation"] = Vec3ToJson(part.rotation);
        node["children"] = std::move(marbles);
        parts.push_back(std::move(node));
    }
    return json{{"name", model.name},
                {"type", NameOf(model.type)},
                {"material", NameOf(model.material)},
                {"rotation", Vec3ToJson(model.rotation)},
                {"scale", Vec3ToJson(model.scale)},
                {"children", std::move(parts)}};
}

int RunPrepareTemplate(const std::string& in, const std::string& out) {
    std::string error;
    // IN is parsed completely before OUT is opened, and a failed preparation returns before that
    // point, leaving an existing OUT untouched.
    const std::optional<json> unprepared =
        engine::BoundedJsonReader::ParseFile(in, engine::BoundedJsonReader::kContent, &error);
    if (!unprepared) {
        std::fprintf(stderr, "prepare-template: '%s' %s\n", in.c_str(),
                     (error.rfind("cannot", 0) == 0 ? error : "is " + error).c_str());
        return 1;
    }
    JsonReader reader(in);  // each problem is logged (and printed) with its node path
    auto model = TemplatePreparer::Prepare(*unprepared, reader);
    if (!model) {
        std::fprintf(stderr, "prepare-template: '%s' has %zu problem(s); nothing written\n", in.c_str(),
                     reader.errorCount());
        return 1;
    }
    const std::string formatted = model->ToText();
    // Binary mode keeps line endings the same on every platform.
    std::ofstream output(out, std::ios::binary | std::ios::trunc);
    output << formatted;
    // Closing flushes the buffer, so a late write failure, such as a full disk, shows in the test
    // below.
    output.close();
    if (!output) {
        std::fprintf(stderr, "prepare-template: cannot write '%s'\n", out.c_str());
        return 1;
    }
    std::printf("prepare-template: %s -> %s (%zu parts, %zu marbles)\n", in.c_str(), out.c_str(),
                model->parts.size(), model->MarbleCount());
    return 0;
}

}  // namespace game
