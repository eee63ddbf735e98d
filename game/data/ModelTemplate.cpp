// Reading and writing prepared templates. A template that fails validation is refused whole: playing a model
// with a bad colour key or a repeated part key would index outside the palette or the record.
#include "game/data/ModelTemplate.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/JsonReader.h"
#include "game/data/ModelMaterialData.h"

namespace game {
using nlohmann::json;

namespace {

// Converts prepared model templates between JSON and ModelTemplate, and loads them by model or by
// path. Loading runs from Load through FromJson to ReadPart and ReadMarble, which share one
// JsonReader; these three note its error count on entry and count as failed once it has grown.
// Reading continues past errors in single fields so that one run reports many problems, yet a
// single error refuses the whole template. Writing goes through Build, and ToText hands the
// ordered result to Format for its layout.
template <class J>
J Vec3To(const glm::vec3& v) {
    return J::array({ShortestDecimal(v.x), ShortestDecimal(v.y), ShortestDecimal(v.z)});
}

// Both JSON flavours are built by the same code: the sorted one to compare and load, the ordered one to
// write files that read in a sensible order.
template <class J>
J Build(const ModelTemplate& model) {
    J partsJson = J::array();
    for (const ModelTemplate::Part& part : model.parts) {
        J marblesJson = J::array();
        for (const ModelTemplate::Marble& marble : part.marbles) {
            J m = J::object();
            m["position"] = Vec3To<J>(marble.position);
            // A zero rotation is left out to keep the file short; ReadMarble takes zero for a
            // missing one, so nothing is lost. Parts follow the same rule.
            if (marble.rotation != glm::vec3(0.0f)) m["rotation"] = Vec3To<J>(marble.rotation);
            m["Number"] = marble.Number;
            marblesJson.push_back(std::move(m));
        }
        J p = J::object();
        p["name"] = part.name;
        p["typePart"] = part.typePart;
        p["resetVector3"] = Vec3To<J>(part.resetVector3);
        if (part.rotation != glm::vec3(0.0f)) p["rotation"] = Vec3To<J>(part.rotation);
        p["marbles"] = std::move(marblesJson);
        partsJson.push_back(std::move(p));
    }
    J out = J::object();
    // FromJson compares both of these with the same constants, so a change to either makes files
    // written earlier unreadable until they are prepared again.
    out["format"] = ModelTemplate::kFormat;
    out["version"] = ModelTemplate::kVersion;
    out["name"] = model.name;
    out["type"] = NameOf(model.type);
    out["material"] = NameOf(model.material);
    out["mesh"] = model.mesh;
    out["rotation"] = Vec3To<J>(model.rotation);
    out["scale"] = Vec3To<J>(model.scale);
    out["parts"] = std::move(partsJson);
    J middle = J::object();
    middle["name"] = model.middleToRotateName;
    middle["position"] = Vec3To<J>(model.middleToRotatePosition);
    middle["scale"] = Vec3To<J>(model.middleToRotateScale);
    out["MiddleToRotate"] = std::move(middle);
    J thumbnail = J::object();
    thumbnail["material"] = model.thumbnail.material;
    thumbnail["surface"] = model.thumbnail.surface;
    thumbnail["renderQueue"] = model.thumbnail.renderQueue;
    thumbnail["marbles"] = model.thumbnail.marbles;
    out["thumbnail"] = std::move(thumbnail);
    return out;
}

// A compact layout: anything short enough stays on one line (a marble is one line), the rest is indented.
void Format(const nlohmann::ordered_json& value, int indent, std::string& out) {
    const std::string flat = value.dump();
    // The limit covers the indent and the value, not the key before it or the comma after it. At
    // indent 4, a text of 106 characters stays on one line and one of 107 is split. Scalars and
    // empty containers stay whole at any length, as there is nothing to split.
    if (flat.size() + static_cast<std::size_t>(indent) <= 110 || !value.is_structured() || value.empty()) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        out += pad;
        // key() may be called only on an object's iterator, hence the test. Dumping the key as a
        // JSON string adds the quotes and any escapes it needs.
        if (object) out += json(it.key()).dump() + ": ";
        Format(*it, indent + 2, out);
        // The last element gets no comma, because JSON does not allow a trailing one.
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

// Returns whether this marble added no error. ReadPart can ignore the result, since its own
// comparison of the error count takes in the marbles too.
bool ReadMarble(const json& value, const std::string& path, int paletteSize, JsonReader& reader,
                ModelTemplate::Marble& marble) {
    const std::size_t before = reader.errorCount();
    marble.position = reader.Vec3Or(value, path, "position", glm::vec3(0.0f));
    // Without this return, a marble that is not an object would be reported again by both reads
    // below.
    if (reader.errorCount() != before) return false;  // not an object, or no usable position
    marble.rotation = reader.Vec3Or(value, path, "rotation", glm::vec3(0.0f), false);
    if (const json* number = reader.Member(value, path, "Number")) {
        const std::string at = JsonReader::Join(path, "Number");
        if (auto key = reader.Int(*number, at)) {
            marble.Number = *key;
            // A palette size of 0 or less switches the upper test off, while negative keys are
            // still refused. With 12 colours, keys 0 to 11 pass and 12 is an error.
            if (*key < 0 || (paletteSize > 0 && *key >= paletteSize))
                reader.Error(at, "colour key " + std::to_string(*key) + " is outside the palette of " +
                                     std::to_string(paletteSize) + " colours");
        }
    }
    return reader.errorCount() == before;
}

bool ReadPart(const json& value, const std::string& path, int paletteSize, JsonReader& reader,
              ModelTemplate::Part& part) {
    const std::size_t before = reader.errorCount();
    // Stops at once, as each member read below would otherwise repeat the same complaint.
    if (!value.is_object()) {
        reader.Error(path, "expected an object, found " + std::string(value.type_name()));
        return false;
    }
    part.name = reader.StringOr(value, path, "name", "", false);
    if (const json* key = reader.Member(value, path, "typePart")) {
        const std::string at = JsonReader::Join(path, "typePart");
        if (auto typePart = reader.Int(*key, at)) {
            part.typePart = *typePart;
            if (*typePart < 0) reader.Error(at, "a part key is a child index and cannot be negative");
        }
    }
    part.resetVector3 = reader.Vec3Or(value, path, "resetVector3", glm::vec3(0.0f));
    part.rotation = reader.Vec3Or(value, path, "rotation", glm::vec3(0.0f), false);
    const std::string marblesPath = JsonReader::Join(path, "marbles");
    if (const json* marbles = reader.Member(value, path, "marbles")) {
        if (!marbles->is_array() || marbles->empty()) {
            reader.Error(marblesPath, "a part needs a list of at least one marble");
        } else {
            // Sized once and then filled in place, so marble i of the part is entry i of the file.
            // A marble that fails stays half filled, which does no harm because the error refuses
            // the whole template.
            part.marbles.resize(marbles->size());
            for (std::size_t i = 0; i < marbles->size(); ++i)
                ReadMarble((*marbles)[i], JsonReader::Index(marblesPath, i), paletteSize, reader,
                           part.marbles[i]);
        }
    }
    // Covers the part's own fields and all its marbles; FromJson registers the part key only when
    // this is true.
    return reader.errorCount() == before;
}

}  // namespace

std::size_t ModelTemplate::MarbleCount() const {
    std::size_t count = 0;
    for (const Part& part : parts) count += part.marbles.size();
    return count;
}

// Scans in file order and returns a pointer into `parts`, which is valid only until that vector
// changes. FromJson refuses repeated keys, so in a template it returned the first match is the
// only one. Null means that no part has the key.
const ModelTemplate::Part* ModelTemplate::FindPart(int typePart) const {
    for (const Part& part : parts)
        if (part.typePart == typePart) return &part;
    return nullptr;
}

std::string ModelTemplate::ResourcePath(TypeModel type) {
    const ModelMaterial material = MaterialOf(type);
    // The empty path tells Load by model that there is no template to look for.
    if (material == ModelMaterial::None) return "";
    return ModelMaterialData::For(material).TemplatePath(type);
}

// The order of the reads matters: the name falls back to the type's text, the default mesh follows
// the material, and the thumbnail counts are checked against the parts. Only a root that is not an
// object ends the reading early.
std::optional<ModelTemplate> ModelTemplate::FromJson(const json& value, int paletteSize, JsonReader& reader) {
    const std::size_t before = reader.errorCount();
    ModelTemplate model;
    if (!value.is_object()) {
        reader.Error("", "expected a template object, found " + std::string(value.type_name()));
        return std::nullopt;
    }
    const std::string format = reader.StringOr(value, "", "format", "");
    if (!format.empty() && format != kFormat)
        reader.Error("format", "expected \"" + std::string(kFormat) + "\" (a prepared template), found \"" +
                                   format + "\"");
    // Only the one version is accepted; files of any other are refused, not converted.
    if (const json* version = reader.Member(value, "", "version"))
        if (auto v = reader.Int(*version, "version"); v && *v != kVersion)
            reader.Error("version", "unsupported version " + std::to_string(*v));

    std::string typeName;
    if (const json* type = reader.Member(value, "", "type"))
        if (auto text = reader.String(*type, "type")) {
            // The text is kept even when the model is unknown, because it serves as the fallback
            // for the name below.
            typeName = *text;
            if (auto known = TypeModelFromName(typeName); known && *known != TypeModel::None)
                model.type = *known;
            else
                reader.Error("type", "unknown model \"" + typeName + "\"");
        }
    model.name = reader.StringOr(value, "", "name", typeName, false);

    if (const json* material = reader.Member(value, "", "material"))
        if (auto text = reader.String(*material, "material")) {
            if (auto known = ModelMaterialFromName(*text); known && *known != ModelMaterial::None)
                model.material = *known;
            else
                reader.Error("material", "expected \"Ball\" or \"Brick\", found \"" + *text + "\"");
        }
    // Read after the material so that a brick template without a mesh entry gets the brick mesh,
    // and the others the ball mesh.
    model.mesh = reader.StringOr(value, "", "mesh",
                                 model.material == ModelMaterial::Brick ? kMeshBrick : kMeshBall, false);
    if (model.mesh != kMeshBall && model.mesh != kMeshBrick)
        reader.Error("mesh", "expected \"" + std::string(kMeshBall) + "\" or \"" + kMeshBrick +
                                 "\", found \"" + model.mesh + "\"");
    model.rotation = reader.Vec3Or(value, "", "rotation", glm::vec3(0.0f), false);
    model.scale = reader.Vec3Or(value, "", "scale", glm::vec3(1.0f), false);

    if (const json* parts = reader.Member(value, "", "parts")) {
        if (!parts->is_array() || parts->empty()) {
            reader.Error("parts", "a template needs a list of at least one part");
        } else {
            std::unordered_set<int> keys;
            // One entry per listed part, even for those that fail, so the indices here and in the
            // thumbnail counts match the file.
            model.parts.resize(parts->size());
            for (std::size_t i = 0; i < parts->size(); ++i) {
                const std::string at = JsonReader::Index("parts", i);
                // ReadPart must come first: it fills in the key, and when it fails the key is not
                // inserted. Two parts that both lack a typePart are thus reported as missing it,
                // not also as sharing the same default key. If two sound parts both have key 3,
                // the second insertion fails and is reported.
                if (ReadPart((*parts)[i], at, paletteSize, reader, model.parts[i]) &&
                    !keys.insert(model.parts[i].typePart).second)
                    reader.Error(JsonReader::Join(at, "typePart"),
                                 "part key " + std::to_string(model.parts[i].typePart) + " is used twice");
            }
        }
    }

    // The object itself is required, but each of its members may be left out and then takes the
    // default given here.
    if (const json* middle = reader.Member(value, "", "MiddleToRotate")) {
        model.middleToRotateName =
            reader.StringOr(*middle, "MiddleToRotate", "name", "MiddleToRotate", false);
        model.middleToRotatePosition =
            reader.Vec3Or(*middle, "MiddleToRotate", "position", glm::vec3(0.0f), false);
        model.middleToRotateScale = reader.Vec3Or(*middle, "MiddleToRotate", "scale", glm::vec3(1.0f), false);
    }

    // The whole block is optional. Members left out keep the values that a new Thumbnail starts
    // with, which is why each read passes the current value as its fallback.
    if (const json* thumbnail = reader.Member(value, "", "thumbnail", false)) {
        Thumbnail& t = model.thumbnail;
        t.material = reader.StringOr(*thumbnail, "thumbnail", "material", t.material, false);
        if (const json* q = reader.Member(*thumbnail, "thumbnail", "renderQueue", false))
            t.renderQueue = reader.Int(*q, "thumbnail.renderQueue").value_or(t.renderQueue);
        if (const json* s = reader.Member(*thumbnail, "thumbnail", "surface", false))
            t.surface = reader.Float(*s, "thumbnail.surface").value_or(t.surface);
        if (const json* counts = reader.Member(*thumbnail, "thumbnail", "marbles", false)) {
            // This must run after the parts are read. When the parts list itself was unusable,
            // model.parts is empty, so a filled list of counts is reported here as a follow-on
            // error.
            if (!counts->is_array() || counts->size() != model.parts.size()) {
                reader.Error("thumbnail.marbles", "expected one count per part");
            } else {
                for (std::size_t i = 0; i < counts->size(); ++i) {
                    const std::string at = JsonReader::Index("thumbnail.marbles", i);
                    auto n = reader.Int((*counts)[i], at);
                    // Both ends are allowed: for a part of 5 marbles, 0 to 5 pass and 6 is an
                    // error.
                    if (n && (*n < 0 || *n > static_cast<int>(model.parts[i].marbles.size())))
                        reader.Error(at, "more marbles than the part has, or fewer than none");
                    // Something is added even for an unreadable count, so that entry i keeps
                    // belonging to part i.
                    t.marbles.push_back(n.value_or(0));
                }
            }
        }
    }

    // Compared with the count on entry, not with zero, because the caller's reader may already
    // hold errors from earlier reads.
    if (reader.errorCount() != before) return std::nullopt;
    return model;
}

json ModelTemplate::ToJson() const {
    return Build<json>(*this);
}

std::string ModelTemplate::ToText() const {
    std::string text;
    // The ordered flavour keeps the keys as Build assigns them, so moving an assignment there
    // moves the key in the written file.
    Format(Build<nlohmann::ordered_json>(*this), 0, text);
    return text + "\n";
}

std::shared_ptr<const ModelTemplate> ModelTemplate::Load(engine::Resources& resources, TypeModel type,
                                                         int paletteSize) {
    const std::string path = ResourcePath(type);
    if (path.empty()) {
        engine::Log::Error("no template for model " + std::string(NameOf(type)));
        return nullptr;
    }
    auto model = Load(resources, path, paletteSize);
    // Catches a file stored under one model's name whose content declares another. The path alone
    // does not prove which model was loaded, and callers would otherwise get the wrong shape for
    // the type they asked for.
    if (model && model->type != type) {
        engine::Log::Error(path + ": type: the template says " + std::string(NameOf(model->type)) +
                           ", expected " + std::string(NameOf(type)));
        return nullptr;
    }
    return model;
}

std::shared_ptr<const ModelTemplate> ModelTemplate::Load(engine::Resources& resources, std::string_view path,
                                                         int paletteSize) {
    return resources.Get<ModelTemplate>(
        path,
        [paletteSize](const engine::Resources& res,
                      std::string_view p) -> std::shared_ptr<const ModelTemplate> {
            // Without content there is nothing to validate, so the result is null and no refusal
            // is logged here.
            auto content = res.LoadJson(p);
            if (!content) return nullptr;
            JsonReader reader{std::string(p)};
            auto model = FromJson(*content, paletteSize, reader);
            if (!model) {
                // Closes the single error lines with a total, which also includes the errors past
                // the limit that were only counted.
                engine::Log::Error(std::string(p) + ": template refused (" +
                                   std::to_string(reader.errorCount()) + " problems)");
                return nullptr;
            }
            // Moved into a shared constant object, so holders of the pointer can read the same
            // template but not change it for one another.
            return std::make_shared<const ModelTemplate>(std::move(*model));
        });
}

}  // namespace game
