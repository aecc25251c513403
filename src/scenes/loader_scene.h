// The "Loader" scene: the terms gate every start passes through.
//   "Main Camera", "StartUp", "SoundManager", "GameMusic" + "MusicManager",
//   "Canvas" with a backdrop and the title, "TOSGate" (TOSControl) holding
//   "TOSDialog" (TOS; the buttons "OpenTos", "OpenPrivacy", "Agree"),
//   and "EventSystem".
#pragma once

namespace lapswap {

class World;

/// Builds the scene (register it under GameConsts::Skenes::Loader).
void BuildLoaderScene(World& world);

/// Registers "Loader" and "Home" with the world.
void RegisterGameScenes(World& world);

}  // namespace lapswap
