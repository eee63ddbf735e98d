// Each pointer command goes through the input queue, the same path as the mouse, and lets one frame pass so
// that the game sees the press and the release in different frames, as it would from a finger.
#include "app/frontend/FrontEndCommands.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <SDL_keyboard.h>

#include <nlohmann/json.hpp>

#include "app/automation/CommandRegistry.h"
#include "app/automation/StateDump.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/input/CanvasSpace.h"
#include "engine/input/Input.h"
#include "engine/input/PointerHandler.h"
#include "engine/input/PointerRouter.h"
#include "engine/platform/HapticsPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EscapeKey.h"
#include "engine/ui/EscapeTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiTree.h"

namespace app {
namespace {

// Scripted input goes in through this code and a picture of the interface comes out of it as JSON.
// Each command pairs a check, which returns an error text or an empty string, with a run step that
// queues input and says how many frames to wait. The run steps parse the same arguments again
// without testing the result, so they rely on the check having accepted the line. Script points
// count down from the top left, while the input queue and node rects use canvas space, and
// CanvasSpace converts between them. Taps by name and the dump sections share Drawn as their test
// of visibility.
engine::CanvasSpace SpaceOf(engine::World& world) {
    engine::CanvasSpace space;
    // Without a platform the pixel size keeps CanvasSpace's default, so commands still get a
    // usable space.
    if (world.hasPlatform()) space.pixels = glm::vec2(world.platform().screenSize());
    return space;
}

// The count is tested first because args[0] and args[1] are read right after it. An empty string
// means the line is valid.
std::string CheckPoint(const ScriptLine& line) {
    if (auto e = ExpectArgCount(line, 2, 2); !e.empty()) return e;
    double x = 0, y = 0;
    if (!ParseNumber(line.args[0], x) || !ParseNumber(line.args[1], y)) return "X and Y must be numbers";
    return "";
}

// ParseNumber's results are ignored here, so a line that CheckPoint has not accepted would quietly
// become a point at 0 for each bad number.
glm::vec2 PointOf(engine::World& world, const ScriptLine& line) {
    double x = 0, y = 0;
    ParseNumber(line.args[0], x);
    ParseNumber(line.args[1], y);
    return SpaceOf(world).FromTopLeft(glm::vec2(float(x), float(y)));
}

// Walks from the node to the root. A disabled canvas anywhere above hides the node, a node under
// no canvas at all does not count as drawn, and neither does one whose combined CanvasGroup alpha
// is zero.
bool Drawn(const engine::Node* node) {
    if (!node->activeInHierarchy()) return false;
    bool inCanvas = false;
    for (const engine::Node* n = node; n; n = n->parent())
        if (auto* canvas = n->GetComponent<engine::Canvas>()) {
            if (!canvas->enabled()) return false;
            inCanvas = true;
        }
    return inCanvas && engine::CanvasGroup::AlphaOf(node) > 0.0f;
}

// A name matches the node's own name or whole trailing parts of its path. "Sheet/ButtonPlay"
// matches a path ending in "/Sheet/ButtonPlay", but "Play" does not match ButtonPlay, because the
// character before the match must be a slash.
bool Matches(const engine::Node* node, const std::string& name) {
    if (node->name() == name) return true;
    const std::string path = node->path();
    // The path must be strictly longer than the name, otherwise the index of the character before
    // the match would wrap below zero.
    return path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           path[path.size() - name.size() - 1] == '/';
}

// Depth first, parent before children and siblings in child order, so the first match in that
// order wins. An inactive node ends its whole branch. A node that matches but is not drawn does
// not stop the search, and its children are still tried.
engine::Node* Search(engine::Node* node, const std::string& name) {
    if (!node->activeInHierarchy()) return nullptr;
    if (node->GetComponent<engine::RectTransform>() && Matches(node, name) && Drawn(node)) return node;
    for (std::size_t i = 0; i < node->childCount(); ++i)
        if (engine::Node* found = Search(node->child(i), name)) return found;
    return nullptr;
}

// Shared by the pointer and key commands, which test for the input before they queue anything, so
// a failed command leaves no half gesture behind.
CommandOutcome NoInput() { return CommandOutcome::Fail(1, "this run has no input attached"); }

}  // namespace

// Layout runs first so that the rects a caller reads from the result are up to date. Root canvases
// are searched in the world's component order, and the callback returns false once a node is
// found, which keeps a later canvas from overwriting it.
engine::Node* FindVisibleNode(engine::World& world, const std::string& name) {
    engine::UiTree::LayoutAll(world);
    engine::Node* found = nullptr;
    world.ForEachLiveComponent([&](engine::Component* c) {
        auto* canvas = dynamic_cast<engine::Canvas*>(c);
        // Nested canvases are skipped here because the search of their root canvas already goes
        // through them.
        if (canvas && canvas->isRootCanvas()) found = Search(canvas->node(), name);
        return found == nullptr;
    });
    return found;
}

// Each entry gives the command's name, its usage text, the check of its arguments and the step
// that runs it.
void AddFrontEndCommands(CommandRegistry& registry) {
    registry.Add({"tap", "tap X Y | tap NAME",
                  [](const ScriptLine& line) {
                      // A single argument is taken as a node name. Whether such a node exists can
                      // be known only when the command runs, so nothing is checked here.
                      if (line.args.size() == 1) return std::string();
                      return CheckPoint(line);
                  },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      engine::Input* input = engine::Input::Of(ctx.world);
                      if (!input) return NoInput();
                      glm::vec2 p;
                      if (line.args.size() == 1) {
                          engine::Node* node = FindVisibleNode(ctx.world, line.args[0]);
                          if (!node) return CommandOutcome::Fail(1, "no visible node named '" + line.args[0] + "'");
                          // Search accepts only nodes with a RectTransform, so the component is
                          // present. The centre is already in canvas units and needs no flip,
                          // unlike typed coordinates.
                          p = node->GetComponent<engine::RectTransform>()->canvasRect().center();
                      } else {
                          p = PointOf(ctx.world, line);
                      }
                      // Pressed in one frame, released in the next, and that frame has run when the next
                      // command comes.
                      input->Queue({engine::PointerAction::Move, 0, p, 0});
                      // The Move queued before it puts the pointer on the point first, so the
                      // press does not happen at the previous position.
                      input->Queue({engine::PointerAction::Press, 0, p, 0});
                      input->QueueLater({engine::PointerAction::Release, 0, p, 0}, 1);
                      return CommandOutcome::Wait(2);
                  }});
    // Leaves the pointer down. A drag is scripted as press, one or more moves, then release, each
    // taking a frame.
    registry.Add({"press", "press X Y", CheckPoint, [](ScriptContext& ctx, const ScriptLine& line) {
                      engine::Input* input = engine::Input::Of(ctx.world);
                      if (!input) return NoInput();
                      const glm::vec2 p = PointOf(ctx.world, line);
                      input->Queue({engine::PointerAction::Move, 0, p, 0});
                      input->Queue({engine::PointerAction::Press, 0, p, 0});
                      return CommandOutcome::Wait(1);
                  }});
    registry.Add({"move", "move X Y", CheckPoint, [](ScriptContext& ctx, const ScriptLine& line) {
                      engine::Input* input = engine::Input::Of(ctx.world);
                      if (!input) return NoInput();
                      input->Queue({engine::PointerAction::Move, 0, PointOf(ctx.world, line), 0});
                      return CommandOutcome::Wait(1);
                  }});
    // Takes no coordinates: the pointer is lifted at the input's current mouse position, which is
    // where the last press or move left it.
    registry.Add({"release", "release", [](const ScriptLine& l) { return ExpectArgCount(l, 0, 0); },
                  [](ScriptContext& ctx, const ScriptLine&) {
                      engine::Input* input = engine::Input::Of(ctx.world);
                      if (!input) return NoInput();
                      input->Queue({engine::PointerAction::Release, 0, input->mousePosition(), 0});
                      return CommandOutcome::Wait(1);
                  }});
    registry.Add({"pinch", "pinch SCALE",
                  [](const ScriptLine& line) {
                      if (auto e = ExpectArgCount(line, 1, 1); !e.empty()) return e;
                      double s = 0;
                      // Zero and negative scales are refused, since a finger distance cannot be
                      // multiplied by them in a meaningful way.
                      if (!ParseNumber(line.args[0], s) || s <= 0.0) return std::string("SCALE must be a number > 0");
                      return std::string();
                  },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      engine::Input* input = engine::Input::Of(ctx.world);
                      if (!input) return NoInput();
                      // The starting value of 1 means no change of scale. The check has already
                      // shown that the text parses, so it is replaced.
                      double s = 1;
                      ParseNumber(line.args[0], s);
                      constexpr int kFrames = 10;
                      // The pinch is centred on the canvas; on a 1080x1920 canvas that is (540,
                      // 960).
                      input->QueuePinch(SpaceOf(ctx.world).size() * 0.5f, float(s), kFrames);
                      // Ten frames of movement plus one to put the fingers down and one to lift
                      // them make 12, so the next command meets no finger still down.
                      return CommandOutcome::Wait(kFrames + 2);   // fingers down, moving, lifted
                  }});
    registry.Add({"key", "key NAME",
                  [](const ScriptLine& l) {
                      if (auto e = ExpectArgCount(l, 1, 1); !e.empty()) return e;
                      // The names are SDL's, as a window reports them; one SDL does not know is a typo.
                      if (SDL_GetKeyFromName(l.args[0].c_str()) == SDLK_UNKNOWN)
                          return "'" + l.args[0] + "' is not a key name (escape, space, return, a letter ...)";
                      return std::string();
                  },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      engine::Input* input = engine::Input::Of(ctx.world);
                      if (!input) return NoInput();
                      std::string name = line.args[0];
                      // SDL's lookup ignores case, so the check accepts "Escape" as well as
                      // "escape"; the queue is given one spelling. The lambda takes an unsigned
                      // char because tolower is undefined for negative values.
                      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
                      input->QueueKey(name, true);
                      // The key goes up one frame after it went down, so a frame can see it held,
                      // and the wait of 2 covers both frames.
                      input->QueueKey(name, false, 1);
                      return CommandOutcome::Wait(2);
                  }});
    registry.Add({"screenshot", "screenshot FILE", [](const ScriptLine& l) { return ExpectArgCount(l, 1, 1); },
                  [](ScriptContext& ctx, const ScriptLine& line) {
                      // Needs the renderer and not the input, so it works without an input
                      // attached. It finishes at once and goes on to the next command without
                      // waiting for a frame.
                      engine::Renderer* renderer = engine::Renderer::Of(ctx.world);
                      if (!renderer) return CommandOutcome::Fail(1, "this run has no renderer attached");
                      std::string error;
                      if (!renderer->Screenshot(ctx.world, line.args[0], error))
                          return CommandOutcome::Fail(1, "screenshot " + line.args[0] + ": " + error);
                      return CommandOutcome::Next();
                  }});
}

namespace {

// Top-left based canvas units (as scripts and screenshots use them) and window pixels of a node's rect.
nlohmann::json RectJson(const engine::CanvasSpace& space, const engine::Rect& rect) {
    // The window's y axis may run opposite to the canvas', so the two converted corners are sorted
    // again before a position and a size are taken from them.
    const glm::vec2 a = space.ToWindow(rect.min), b = space.ToWindow(rect.max());
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    // The top is measured down from the canvas' upper edge: with a height of 1920, a rect whose
    // upper edge is at y 1800 gets a top of 120.
    const float top = space.size().y - rect.max().y;
    return {{"rect", {rect.min.x, top, rect.size.x, rect.size.y}}, {"window", {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}}};
}

// Every control a pointer can press now, in drawing order, and whether a press at its centre would reach it or
// land on something drawn over it: what a tester looking at the screen knows of where to click.
nlohmann::json TargetsSection(engine::World& world) {
    // The tree is collected once and then shared by the raycasts of all controls in this section.
    engine::UiTree tree;
    tree.Collect(world);
    const engine::CanvasSpace space = SpaceOf(world);
    nlohmann::json out = nlohmann::json::array();
    std::vector<const engine::Node*> seen;
    world.ForEachLiveComponent([&](engine::Component* c) {
        auto* handler = dynamic_cast<engine::PointerHandler*>(c);
        engine::Node* node = c->node();
        auto* transform = node->GetComponent<engine::RectTransform>();
        // A node is listed when it has a handler that accepts the pointer now, has a rect and is
        // drawn. The search in seen keeps a node with several pointer handlers from being listed
        // more than once.
        if (!handler || !handler->AcceptsPointer() || !transform || !Drawn(node) ||
            std::find(seen.begin(), seen.end(), node) != seen.end())
            return true;
        seen.push_back(node);
        const engine::Rect rect = transform->canvasRect();
        // The raycast gives the topmost thing at the centre, and the router names the component
        // that would take a press there.
        const engine::Component* taker = engine::PointerRouter::PressHandlerOf(tree.RaycastTop(rect.center()));
        nlohmann::json entry = {{"name", node->name()}, {"path", node->path()}};
        entry.update(RectJson(space, rect));
        // True only if that component sits on this same node. With a popup drawn over a button,
        // the popup's node takes the press and the button is reported as not reachable.
        entry["reachable"] = taker && taker->node() == node;
        out.push_back(std::move(entry));
        return true;
    });
    return out;
}

}  // namespace

// The functions are only registered here; each reads the world afresh when the dump calls it.
void AddFrontEndSections(StateDump& dump) {
    dump.Add("targets", TargetsSection);
    // The screens and popups on screen, in drawing order: nodes marked as screens, and nested canvases.
    dump.Add("visible", [](engine::World& world) {
        nlohmann::json names = nlohmann::json::array();
        world.ForEachLiveComponent([&](engine::Component* c) {
            const bool screen = dynamic_cast<engine::UiScreen*>(c) != nullptr;
            auto* canvas = dynamic_cast<engine::Canvas*>(c);
            // Root canvases are left out because they hold the screens rather than being one. The
            // names are compared as text, so two drawn nodes with the same name give one entry.
            if ((screen || (canvas && !canvas->isRootCanvas())) && c->enabled() && Drawn(c->node()) &&
                std::find(names.begin(), names.end(), c->node()->name()) == names.end())
                names.push_back(c->node()->name());
            return true;
        });
        return names;
    });
    // Where an Escape press would go now, and what the last one did.
    dump.Add("escape", [](engine::World& world) {
        engine::EscapeTarget* top = engine::EscapeKey::Top(world);
        const auto* key = engine::EscapeKey::Of(world);
        // With no target the top is JSON null, and without an EscapeKey in the world lastPress is
        // an empty string, so both fields are present in every case.
        return nlohmann::json{{"top", top ? nlohmann::json(top->node()->name()) : nlohmann::json()},
                              {"lastPress", key ? key->lastPress() : std::string()}};
    });
    // What is sounding (clip names, with or without a device) and the haptic presets played so far.
    dump.Add("audio", [](engine::World& world) {
        // These defaults are what a script reads when the world has no AudioDevice, so its checks
        // need no special case for a missing field.
        nlohmann::json out = {{"device", false}, {"playing", nlohmann::json::array()}};
        if (auto* audio = engine::AudioDevice::Of(world)) {
            // An attached AudioDevice may still have no sound hardware open, so this flag is
            // separate from the list of playing clips.
            out["device"] = audio->hasDevice();
            for (const auto& p : audio->playing())
                out["playing"].push_back(p.clip);
        }
        return out;
    });
    dump.Add("haptics", [](engine::World& world) {
        nlohmann::json out = nlohmann::json::array();
        // Without a haptics player the section is an empty array, the same as when nothing has
        // been played.
        if (auto* haptics = engine::HapticsPlayer::Of(world))
            for (engine::HapticPreset p : haptics->played()) out.push_back(engine::HapticPresetName(p));
        return out;
    });
}

}  // namespace app
