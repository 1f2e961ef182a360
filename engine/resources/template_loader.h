#pragma once
// Object templates and scenes written as JSON.
//
// An object:
//   { "name": "Block", "tag": "Untagged", "layer": "Ground", "active": true,
//     "position": [0, -30, 0], "rotation": 90, "scale": [1, 1, 1],
//     "components": [ { "type": "Block", "enabled": true, "m_Final": true,
//                       "m_Spawners": [ {"ref": "sp0"}, {"ref": "sp1"} ] } ],
//     "children": [ { "name": "sp0", "position": [60, 2, 0] } ] }
// Every key is optional. position, rotation (Euler degrees; a number is the z angle) and scale
// (a number scales all three axes) are local to the parent. "components" may also be an object
// keyed by type name. Field values: numbers, booleans, strings, [x, y(, z)] vectors, colours as
// [r, g, b(, a)] or "#rrggbb(aa)", lists of those, and references:
//   null                                   none
//   "Prefabs/Enemies/101"                  another template or asset by resource path (a
//                                          component field takes that template root's component)
//   {"ref": "Body/Head"}                   an object inside this tree by path from the root ("" is
//                                          the root); a component field takes its first fitting
//                                          component
//   {"ref": "Body", "component": "Spawner"} a named component on that object
// A scene file (Scenes/<name>.json) is a list of root objects in the same form (or
// {"objects": [...]}); its references start with a root object's name ("Canvas/Panel_Main").
//
// Unknown keys, component types and fields, and values of the wrong type are logged and skipped:
// the object is built with what is sound, a skipped field keeps its default.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/json_fwd.h"
#include "engine/scene/game_object.h"

namespace engine {

class Scene;

// A template tree built from its JSON; `source` names it in log lines. nullptr when `json` is
// not an object.
std::unique_ptr<GameObject> BuildTemplate(const Json& json, const std::string& source);
// Builds a scene file's root objects into `scene` (best dormant: no life-cycle calls while it is
// built). False when `json` is not a list of objects.
bool BuildSceneObjects(const Json& json, Scene& scene, const std::string& source);
// Parses JSON text, allowing comments; nullopt (logged, with `source`) when malformed.
std::optional<Json> ParseJson(const std::string& text, const std::string& source);

// The resource loader for templates (content/<path>.json).
std::unique_ptr<Object> LoadTemplateFile(const std::string& path, const std::filesystem::path& file);

// Makes SceneManager load scenes it has no builder for from content/Scenes/<name>.json,
// in three steps (read, build, resolve references), so background loads show progress.
void InstallContentScenes();

}  // namespace engine
