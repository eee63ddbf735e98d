// `mosaic3d tool validate-content [CONTENT_DIR]`: every authoring rule the screens and the gameplay rely on,
// checked on the shipped content so that a mistake fails the build rather than a player's game.
//
// The rules: the palette has its keys in order, at least 18 of them, each with a bucket in the bucket row,
// all distinct; the catalogues and the screens' lists name real models, each once, every listed model with
// its pictures and a template that loads and keeps the template rules (TemplateRules); each ball model in a
// category; enough native-ad slots for one after every third tile; every remote variable declared once with
// the type its reader expects; notification texts present; every sound the game plays decodes.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/TypeModel.h"

namespace game {

class ContentValidator {
  public:
    static constexpr int kMinPaletteKeys = 18;  // the preparation's "0_5" names key 17

    enum Check : unsigned {
        kPalette = 1,
        kCatalogues = 2,
        kTemplates = 4,
        kRemoteVariables = 8,
        kNotifications = 16,
        kSounds = 32,
        kAll = 63,
    };

    explicit ContentValidator(std::filesystem::path contentRoot);

    // Every problem found, each "<resource>: <what is wrong>"; empty when the content is sound. `checks`
    // picks the checks to run; `templates` limits the template check to those models (empty: every one).
    std::vector<std::string> Run(unsigned checks = kAll, const std::vector<TypeModel>& templates = {});

  private:
    void CheckPalette();
    void CheckCatalogues();
    void CheckTemplates(const std::vector<TypeModel>& only);
    void CheckRemoteVariables();
    void CheckNotifications();
    void CheckSounds();
    void Problem(const std::string& resource, const std::string& what);

    std::filesystem::path root_;
    std::vector<std::string> problems_;
};

// 0 when the content is sound; 1 after printing every problem.
int RunValidateContent(const std::vector<std::string>& args);

}  // namespace game
