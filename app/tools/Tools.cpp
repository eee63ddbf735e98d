// Each tool is a name, a usage line and a function; the list is the help text too.
#include "app/tools/Tools.h"

#include <cstdio>
#include <functional>

#include "game/data/TemplatePreparer.h"
#include "game/tools/AnalyticsReport.h"
#include "game/tools/ContactSheet.h"
#include "game/tools/ContentValidator.h"
#include "game/tools/ModelPictures.h"
#include "game/tools/VoxImporter.h"
#include "sdk/notifications/NotificationsTool.h"

namespace app {
namespace {

// Finds a content tool by its name and runs it with the words that follow, handing its result back
// as the exit code. One table serves both the lookup and the list printed for an unknown name, so
// a new entry in it appears in both.
struct Tool {
    const char* name;
    const char* usage;
    std::function<int(const std::vector<std::string>&)> run;
};

const std::vector<Tool>& AllTools() {
    // Built on the first call and kept, so the reference returned stays valid.
    static const std::vector<Tool> tools = {
        {"prepare-template", "prepare-template IN OUT",
         [](const std::vector<std::string>& a) {
             // Checked here because RunPrepareTemplate takes two separate paths; the other entries
             // receive the whole argument list.
             if (a.size() != 2) {
                 std::fprintf(stderr, "usage: mosaic3d tool prepare-template IN OUT\n");
                 return 2;
             }
             return game::RunPrepareTemplate(a[0], a[1]);
         }},
        {"import-vox", "import-vox IN.vox OUT.json [--parts N] [--type NAME] [--content DIR]",
         game::RunImportVox},
        {"validate-content", "validate-content [CONTENT_DIR]", game::RunValidateContent},
        {"render-pictures", "render-pictures [--content DIR] [--size N] [NAME...]", game::RunRenderPictures},
        {"analytics-report", "analytics-report FILE...", game::RunAnalyticsReport},
        {"notifications", "notifications [--data-dir DIR]", sdk::RunNotificationsTool},
        {"contact-sheet", "contact-sheet FILE.png [--content DIR] [--no-names] [--tile N]",
         game::RunContactSheet},
    };
    return tools;
}

}  // namespace

// Needs at least one word in args. For "validate-content DIR" the tool receives only DIR, since
// its own name is dropped.
int RunTool(const std::vector<std::string>& args) {
    for (const Tool& tool : AllTools())
        if (args[0] == tool.name) return tool.run(std::vector<std::string>(args.begin() + 1, args.end()));
    std::fprintf(stderr, "mosaic3d: unknown tool '%s'; tools:\n", args[0].c_str());
    for (const Tool& tool : AllTools()) std::fprintf(stderr, "  mosaic3d tool %s\n", tool.usage);
    return 2;
}

}  // namespace app
