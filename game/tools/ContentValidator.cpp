// Each check reads its files itself, with readers that collect rather than log, so that one run reports every
// problem with the resource and the field it is in.
#include "game/tools/ContentValidator.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "game/audio/SoundType.h"
#include "game/data/DataAsset.h"
#include "game/data/DataConfig.h"
#include "game/data/DataConfigBall.h"
#include "game/data/JsonReader.h"
#include "game/data/DisplayNames.h"
#include "game/data/ListTypeModels.h"
#include "game/data/ModelTemplate.h"
#include "game/data/TemplatePreparer.h"
#include "game/gameplay/GameplayScene.h"
#include "game/tools/ColourDistance.h"
#include "game/services/RemoteVariableInfoSO.h"
#include "game/tools/TemplateRules.h"

namespace game {
using nlohmann::json;

namespace {

// Checks the game's content files against each other and against the rules the code relies on, and
// gathers a line of text for each breach. Run calls the checks chosen by its bit mask; they append
// to problems_, the state they share besides root_, and do not depend on one another's results.
// Most problems let a check go on with the next entry, while a missing file ends the part that
// needs it. RunValidateContent is the command around it and turns the list into an exit code.
constexpr const char* kNotificationsPath = "Data/NotificationConfig";
constexpr const char* kEffectsPath = "Data/SoundEffect";
constexpr const char* kMusicPath = "Data/SoundMusic";
constexpr std::size_t kMaxTitle = 40, kMaxText = 120;  // what a notification shows without cutting
// The message in CheckSounds spells out "30 to 90 s", so a change here needs one there too.
constexpr double kMinMusicSeconds = 30.0, kMaxMusicSeconds = 90.0;

std::string Name(TypeModel type) {
    return std::string(NameOf(type));
}

std::string OneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    return text;
}

}  // namespace

// Stores the path and reads nothing yet; each check opens its own Resources on it, so a later Run
// sees files changed in between.
ContentValidator::ContentValidator(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

// Puts the resource first, so that each line names the file to open: "Data/SoundMusic: has no clip
// for BGMagnet".
void ContentValidator::Problem(const std::string& resource, const std::string& what) {
    problems_.push_back(resource + ": " + what);
}

// Clears the earlier findings first, so one validator can run again without repeating them. The
// order of the tests, not of the bits, sets the order of the report. The templates list reaches
// CheckTemplates alone; the other checks ignore it.
std::vector<std::string> ContentValidator::Run(unsigned checks, const std::vector<TypeModel>& templates) {
    problems_.clear();
    if (checks & kPalette) CheckPalette();
    if (checks & kCatalogues) CheckCatalogues();
    if (checks & kTemplates) CheckTemplates(templates);
    if (checks & kRemoteVariables) CheckRemoteVariables();
    if (checks & kNotifications) CheckNotifications();
    if (checks & kSounds) CheckSounds();
    return problems_;
}

// Reads the palette once and then tests, in turn, its size, the bucket pictures, the material
// names and the colour distances. Field errors do not stop it: the later tests work on whatever
// was read. A missing file does, since there would be nothing to measure.
void ContentValidator::CheckPalette() {
    const std::string at = DataAsset::kResourcePath;
    engine::Resources resources(root_);
    auto content = resources.LoadJson(at);
    if (!content) {
        Problem(at, "missing or not JSON");
        return;
    }
    JsonReader reader(at, false);
    DataAsset asset;
    asset.ReadJson(*content, reader);
    // The reader was made with the same resource path, and its messages go in as they stand,
    // without Problem's prefix.
    for (const std::string& e : reader.errors()) problems_.push_back(e);
    const int paletteSize = asset.paletteSize();
    if (paletteSize < kMinPaletteKeys)
        Problem(at, "the palette has " + std::to_string(paletteSize) + " keys; at least " +
                        std::to_string(kMinPaletteKeys) + " are needed");
    // Bucket numbers start at 0, so with kBuckets buckets the highest key a player can pick is
    // kBuckets - 1.
    if (paletteSize > GameplayScene::kBuckets)
        Problem(at, "the palette has " + std::to_string(paletteSize) + " keys but the bucket row only " +
                        std::to_string(GameplayScene::kBuckets) + " buckets: keys " +
                        std::to_string(GameplayScene::kBuckets) + " and up cannot be picked");
    for (const auto& [what, sprite] : {std::pair{"the ball bucket", asset.SpriteItemColorBucketBall},
                                       std::pair{"the brick bucket", asset.SpriteItemColorBucketBrick}})
        if (!resources.Resolve(sprite, {".png"}))
            Problem(at, std::string(what) + ": no picture at \"" + sprite + "\"");
    // A colour key is a position in listMaterials, and the material's name carries the key as
    // well. The two must agree, so moving an entry in the list without renaming it is reported
    // here.
    for (int key = 0; key < paletteSize; ++key) {
        const std::string& name = asset.listMaterials[std::size_t(key)]->name();
        const int read = TemplatePreparer::ColourKeyFromMaterialName(name);
        if (read != key)
            Problem(at, "listMaterials[" + std::to_string(key) + "] is named \"" + name +
                            "\", which marks colour key " + std::to_string(read));
    }
    // Starting b at a + 1 measures each pair once and never a colour against itself: 10 keys give
    // 45 pairs. Between is called without a viewer, so this limit holds for normal vision.
    for (int a = 0; a < paletteSize; ++a)
        for (int b = a + 1; b < paletteSize; ++b) {
            const glm::vec3 ca(asset.listMaterials[std::size_t(a)]->color());
            const glm::vec3 cb(asset.listMaterials[std::size_t(b)]->color());
            const float d = ColourDistance::Between(ca, cb);
            if (d < ColourDistance::kMinPaletteDistance)
                Problem(at, "colour keys " + std::to_string(a) + " and " + std::to_string(b) +
                                " are too alike (" + OneDecimal(d) + " < " +
                                OneDecimal(ColourDistance::kMinPaletteDistance) + ")");
        }
    // The looks a piece without its colour can have. Each is measured against each coloured key
    // for three kinds of viewer, so a palette of 10 keys takes 3 * 9 * 3 = 81 comparisons.
    const std::pair<const char*, engine::MaterialRef> uncoloured[] = {
        {"the uncoloured look (colour key 0)", asset.Palette(0)},
        {"MaterialWhiteDefault", asset.MaterialWhiteDefault},
        {"MaterialBlackDefault", asset.MaterialBlackDefault}};
    for (const auto& [what, material] : uncoloured) {
        // An unset material has no colour to measure.
        if (!material) continue;
        const glm::vec3 empty(material->color());
        // Starts at 1 because key 0 is itself the uncoloured look and would be at distance 0 from
        // itself.
        for (int key = 1; key < paletteSize; ++key)
            for (const auto& [vision, viewer] : {std::pair{Vision::Normal, ""}, std::pair{Vision::Protan, " to a protan viewer"},
                                                 std::pair{Vision::Deutan, " to a deutan viewer"}}) {
                const float d = ColourDistance::Between(empty, glm::vec3(asset.listMaterials[std::size_t(key)]->color()), vision);
                if (d < ColourDistance::kMinUncolouredDistance)
                    Problem(at, std::string(what) + " looks too much like colour key " + std::to_string(key) + viewer +
                                    " (" + OneDecimal(d) + " < " + OneDecimal(ColourDistance::kMinUncolouredDistance) + ")");
            }
    }
}

// Reads the four catalogues first and then compares them in both directions: what one file lists
// must exist in the others, and each model of the enum must be reachable and named. The maps and
// sets built on the way, categoryOf and listed, serve the later sections, so the order of the
// sections matters.
void ContentValidator::CheckCatalogues() {
    engine::Resources resources(root_);
    // Returns false only for a file that cannot be loaded. Field errors are collected but still
    // give true, so the comparisons below run on what could be read.
    auto read = [&](const char* path, auto& into) {
        auto content = resources.LoadJson(path);
        if (!content) {
            Problem(path, "missing or not JSON");
            return false;
        }
        JsonReader reader(path, false);
        into.ReadJson(*content, reader);
        for (const std::string& e : reader.errors()) problems_.push_back(e);
        return true;
    };
    DataConfigBall balls;
    DataConfig bricks;
    ListTypeModels lists;
    DisplayNames names;
    // The single & is deliberate in effect: unlike &&, it calls read for all four files even after
    // a failure, so one run names each missing file.
    const bool ok = read(DataConfigBall::kBallPath, balls) & read(DataConfig::kBrickPath, bricks) &
                    read(ListTypeModels::kResourcePath, lists) & read(DisplayNames::kResourcePath, names);
    // With one catalogue empty, the comparisons below would report nearly each model as missing
    // and bury the real cause.
    if (!ok) return;
    const std::string ballAt = DataConfigBall::kBallPath, brickAt = DataConfig::kBrickPath;
    const std::string listAt = ListTypeModels::kResourcePath;

    // Every picture a screen shows is shipped.
    auto picture = [&](const std::string& at, const std::string& what, const std::string& path) {
        // An empty path is reported by itself, so that Resolve is asked only about real paths.
        if (path.empty())
            Problem(at, what + " has no picture");
        else if (!resources.Resolve(path, {".png"}))
            Problem(at, what + ": no picture at \"" + path + "\" (mosaic3d tool render-pictures makes them)");
    };
    // Both configs are visited through their common base class, and the address comparison inside
    // tells which file a problem belongs to.
    for (const DataConfig* config :
         {static_cast<const DataConfig*>(&balls), static_cast<const DataConfig*>(&bricks)})
        for (const auto& [type, asset] : config->AssetModels) {
            const std::string& at = config == &balls ? ballAt : brickAt;
            picture(at, Name(type) + " coloured", asset.SpriteModelFullColor);
            picture(at, Name(type) + " uncoloured", asset.SpriteModelDefault);
        }
    for (const auto& [category, icon] : balls.IconsCatergory)
        picture(ballAt, "category " + std::string(NameOf(category)), icon);

    // Categories: each one shown, with its icon; each model in one category only.
    std::map<TypeModel, TypeCatergory> categoryOf;
    // The categories are written out by hand, so a new enumerator must be added here or its list
    // and icon go unchecked.
    for (TypeCatergory category :
         {TypeCatergory::Flag, TypeCatergory::Fruit, TypeCatergory::Emoji, TypeCatergory::Trafic}) {
        const std::string name(NameOf(category));
        auto list = balls.Catergorys.find(category);
        if (list == balls.Catergorys.end() || list->second.empty())
            Problem(ballAt, "category " + name + " lists no model");
        auto icon = balls.IconsCatergory.find(category);
        if (icon == balls.IconsCatergory.end() || icon->second.empty())
            Problem(ballAt, "category " + name + " has no icon");
        // Placed after the icon test, so a category without a list still has its icon checked
        // before the loop moves on.
        if (list == balls.Catergorys.end()) continue;
        for (TypeModel type : list->second) {
            if (MaterialOf(type) != ModelMaterial::Ball)
                Problem(ballAt, "category " + name + " lists the brick model " + Name(type));
            // emplace keeps the first entry, so it->second is the category that listed the model
            // earlier. A model listed twice in the same category is caught too, and the message
            // then names that category twice.
            auto [it, fresh] = categoryOf.emplace(type, category);
            if (!fresh)
                Problem(ballAt, Name(type) + " is listed in " + std::string(NameOf(it->second)) + " and in " +
                                    name + "; its tile can be in one list only");
        }
    }

    // The screens' lists: every model of the game offered by its screen, with its pictures and a category.
    std::set<TypeModel> listed;
    // Ball models need both pictures and a category, while brick models below need pictures only,
    // because their screen is one list without categories.
    for (const Model& m : lists.ListTypeModelsBall) {
        listed.insert(m.type);
        if (!balls.Find(m.type)) Problem(listAt, Name(m.type) + " has no pictures in " + ballAt);
        if (!categoryOf.count(m.type)) Problem(listAt, Name(m.type) + " is in no category of " + ballAt);
    }
    for (const Model& m : lists.ListTypeModelsBrick) {
        listed.insert(m.type);
        if (!bricks.Find(m.type)) Problem(listAt, Name(m.type) + " has no pictures in " + brickAt);
    }
    // Walks the enum by number, which relies on the models running from 0 without gaps and on None
    // coming after them. A new model placed before None is checked here without further work.
    for (int v = 0; v < int(TypeModel::None); ++v)
        if (!listed.count(TypeModel(v)))
            Problem(listAt, Name(TypeModel(v)) + " is offered by no selection screen");

    // Every tile and title reads a player's name, not a key.
    for (int v = 0; v < int(TypeModel::None); ++v)
        if (!names.models.count(Name(TypeModel(v))))
            Problem(DisplayNames::kResourcePath, Name(TypeModel(v)) + " has no display name");
    // Goes by the categories the file really holds, not by the fixed four above.
    for (const auto& [category, models] : balls.Catergorys)
        if (!names.categories.count(NameOf(category)))
            Problem(DisplayNames::kResourcePath, "category " + std::string(NameOf(category)) + " has no display name");

    // Native-ad slots: one after every third tile of each list, and one in a grid of two or more categories.
    std::map<TypeCatergory, int> tiles;
    // Counts the tiles the screen will offer: a model that is in a category but not in the
    // screen's list adds nothing. One without a category was reported above and is passed over.
    for (const Model& m : lists.ListTypeModelsBall)
        if (auto it = categoryOf.find(m.type); it != categoryOf.end()) ++tiles[it->second];
    int longest = 0;
    for (const auto& [category, count] : tiles) longest = std::max(longest, count);
    const auto& slots = lists.nativeAdSlots;
    // One slot number serves all the category lists, so the longest decides. The division rounds
    // down: 10 tiles need 3 slots, and 2 tiles need none.
    if (slots.ListModel < longest / 3)
        Problem(listAt, "a category list of " + std::to_string(longest) + " tiles needs " +
                            std::to_string(longest / 3) + " native-ad slots; NativeAdSlots.ListModel is " +
                            std::to_string(slots.ListModel));
    if (balls.Catergorys.size() >= 2 && slots.PopupChooseModelBall < 1)
        Problem(listAt, "the category grid needs a native-ad slot; NativeAdSlots.PopupChooseModelBall is " +
                            std::to_string(slots.PopupChooseModelBall));
    const int brickTiles = int(lists.ListTypeModelsBrick.size());
    // The brick screen is a single list, so its whole length counts: 7 tiles need 7 / 3 = 2 slots.
    if (slots.PopupChooseModelBrick < brickTiles / 3)
        Problem(listAt, "the brick list of " + std::to_string(brickTiles) + " tiles needs " +
                            std::to_string(brickTiles / 3) +
                            " native-ad slots; NativeAdSlots.PopupChooseModelBrick is " +
                            std::to_string(slots.PopupChooseModelBrick));
}

// Checks the templates of the given models, or of all models when the list is empty. The palette
// and the ball catalogue are read only as references here: their own errors are dropped, because
// CheckPalette and CheckCatalogues report them.
void ContentValidator::CheckTemplates(const std::vector<TypeModel>& only) {
    engine::Resources resources(root_);
    DataAsset asset;
    if (auto content = resources.LoadJson(DataAsset::kResourcePath)) {
        JsonReader quiet("palette", false);
        asset.ReadJson(*content, quiet);
    }
    // Keeps the order of listMaterials, so the index into this vector is the colour key.
    std::vector<glm::vec3> palette;
    for (const auto& m : asset.listMaterials) palette.emplace_back(m->color());
    DataConfigBall balls;
    if (auto content = resources.LoadJson(DataConfigBall::kBallPath)) {
        JsonReader quiet("balls", false);
        balls.ReadJson(*content, quiet);
    }
    // Membership in this set becomes the last argument of TemplateRules::Check. Without a readable
    // ball catalogue the set stays empty and no model is treated as a flag.
    std::set<TypeModel> flags;
    if (auto it = balls.Catergorys.find(TypeCatergory::Flag); it != balls.Catergorys.end())
        flags.insert(it->second.begin(), it->second.end());

    std::vector<TypeModel> models = only;
    if (models.empty())
        for (int v = 0; v < int(TypeModel::None); ++v) models.push_back(TypeModel(v));
    for (TypeModel type : models) {
        const std::string path = ModelTemplate::ResourcePath(type);
        auto content = resources.LoadJson(path);
        if (!content) {
            Problem(path, "no template for " + Name(type));
            continue;
        }
        JsonReader reader(path, false);
        // Needs the palette's size, so the palette must have been read before this loop.
        auto model = ModelTemplate::FromJson(*content, asset.paletteSize(), reader);
        for (const std::string& e : reader.errors()) problems_.push_back(e);
        // The reader's errors are already in the list at this point; without a model the rules
        // below have nothing to work on.
        if (!model) continue;
        // Catches a template saved under another model's path. The rules are still checked
        // afterwards, with the flag setting of the model that the path stands for.
        if (model->type != type) Problem(path, "holds the template of " + Name(model->type));
        for (const std::string& p : TemplateRules::Check(*model, palette, flags.count(type) > 0))
            Problem(path, p);
    }
}

// Uses the game's own parser as the check: the parsed result is dropped, and only the problems it
// collected are passed on, each with the resource name in front.
void ContentValidator::CheckRemoteVariables() {
    engine::Resources resources(root_);
    const char* path = RemoteVariableInfoSO::kResourcePath;
    auto content = resources.LoadJson(path);
    if (!content) {
        Problem(path, "missing or not JSON");
        return;
    }
    std::vector<std::string> problems;
    RemoteVariableInfoSO::Parse(*content, problems);
    for (const std::string& p : problems) Problem(path, p);
}

// Checks that there is at least one entry and that each entry has both texts within their limits.
// An entry can give two problems, one for each field, and the loop goes on after either.
void ContentValidator::CheckNotifications() {
    engine::Resources resources(root_);
    auto content = resources.LoadJson(kNotificationsPath);
    // Points into content, which must outlive it. contains is asked first because operator[] on a
    // JSON object that may be changed would add the missing key. Each failure gives null, so one
    // message below covers them all.
    const json* list = content && content->is_object() && content->contains("NotiContents")
                           ? &(*content)["NotiContents"]
                           : nullptr;
    if (!list || !list->is_array() || list->empty()) {
        Problem(kNotificationsPath,
                "NotiContents must list at least one title and text: every reminder draws one");
        return;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const std::string at = "NotiContents[" + std::to_string(i) + "]";
        // The keys are spelled as the content file spells them, "Tittle" included; correcting one
        // side alone would make each entry fail.
        for (auto [key, limit] : {std::pair{"Tittle", kMaxTitle}, std::pair{"Des", kMaxText}}) {
            // The order matters: the entry must be an object before its key is looked up, and the
            // field a string before it is read as one. An empty text counts as missing.
            if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string() ||
                entry[key].get<std::string>().empty()) {
                Problem(kNotificationsPath, at + "." + key + ": expected a text");
            } else if (entry[key].get<std::string>().size() > limit) {
                // The limit itself still passes: a title of 40 is accepted and one of 41 is
                // reported.
                Problem(kNotificationsPath, at + "." + key + ": longer than " + std::to_string(limit) +
                                                " characters; a notification would cut it");
            }
        }
    }
}

// Follows each sound from its name in the collection to a file and then to decoded samples. Each
// step needs the one before, so the first failure moves on to the next sound, and a sound gives at
// most one problem.
void ContentValidator::CheckSounds() {
    engine::Resources resources(root_);
    // The sounds each collection must hold. Further entries in the files are not looked at, so a
    // new SoundType is checked only once it is added here.
    const std::pair<const char*, std::vector<SoundType>> collections[] = {
        {kEffectsPath,
         {SoundType::Click, SoundType::BallImpact1, SoundType::BallImpact2, SoundType::BallImpact3,
          SoundType::Win}},
        {kMusicPath, {SoundType::BGMagnet}},
    };
    for (const auto& [path, types] : collections) {
        auto content = resources.LoadJson(path);
        // Null for a missing file, a wrong shape or an absent key, in the same way as the
        // notification list.
        const json* entries = content && content->is_object() && content->contains("soundCollection")
                                  ? &(*content)["soundCollection"]
                                  : nullptr;
        if (!entries || !entries->is_object()) {
            Problem(path, "missing, or without its \"soundCollection\"");
            continue;
        }
        for (SoundType type : types) {
            const std::string name(NameOf(type));
            if (!entries->contains(name) || !(*entries)[name].is_string()) {
                Problem(path, "has no clip for " + name);
                continue;
            }
            const std::string clip = (*entries)[name].get<std::string>();
            auto file = resources.Resolve(clip, {".ogg", ".wav"});
            if (!file) {
                Problem(path, name + ": no file for \"" + clip + "\"");
                continue;
            }
            // Decodes the file in full, since a file that exists may still be damaged; one that
            // decodes to no samples is refused as well.
            auto decoded = engine::AudioClip::FromFile(file->string(), clip);
            if (!decoded || decoded->samples().empty()) {
                Problem(path, name + ": \"" + file->filename().string() + "\" does not decode");
                continue;
            }
            // Only the background loop has a length rule, and both ends are allowed: exactly 30 or
            // 90 s passes. The message cuts the length to whole seconds, so 29.9 reads as 29.
            if (type == SoundType::BGMagnet &&
                (decoded->length() < kMinMusicSeconds || decoded->length() > kMaxMusicSeconds))
                Problem(path, name + ": the background loop lasts " + std::to_string(int(decoded->length())) +
                                  " s; it should last 30 to 90 s");
        }
    }
}

// Exits with 0 when nothing was found, 1 when there are problems and 2 for too many arguments, so
// a build script can stop on it. Problems go to stderr, one per line with the total last, and the
// success line goes to stdout.
int RunValidateContent(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: mosaic3d tool validate-content [CONTENT_DIR]\n");
        return 2;
    }
    // On Linux /proc/self/exe leads to the running program, so without an argument the root is
    // derived from the program's place and not from the current directory.
    const std::filesystem::path root =
        args.empty() ? engine::Resources::DefaultRoot("/proc/self/exe") : std::filesystem::path(args[0]);
    ContentValidator validator(root);
    // Called without arguments, so the defaults declared for Run choose the checks and the
    // templates.
    const std::vector<std::string> problems = validator.Run();
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "validate-content: %zu problem(s) in %s\n", problems.size(),
                     root.string().c_str());
        return 1;
    }
    std::printf("validate-content: %s holds every rule\n", root.string().c_str());
    return 0;
}

}  // namespace game
