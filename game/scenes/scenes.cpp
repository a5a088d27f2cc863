#include "scenes/scenes.h"

void registerScenes(eng::SceneManager& scenes) { scenes.registerScene("scene_menu", newSceneMenu); }
