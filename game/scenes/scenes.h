// Every screen of the game, registered with the scene manager by the name
// that changeScene uses. One factory per screen unit in this folder.
#pragma once
#include <memory>

#include "engine/scene.h"

void registerScenes(eng::SceneManager& scenes);

std::unique_ptr<eng::Scene> newSceneMenu();
std::unique_ptr<eng::Scene> newSceneModeSelect();
std::unique_ptr<eng::Scene> newSceneGallery();
std::unique_ptr<eng::Scene> newScenePhoneSelect();
std::unique_ptr<eng::Scene> newScenePhonePlay();
