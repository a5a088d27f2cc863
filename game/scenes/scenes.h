// Every screen of the game, registered with the scene manager by the name
// that changeScene uses. One factory per screen unit in this folder.
#pragma once
#include <memory>

#include "engine/scene.h"

void registerScenes(eng::SceneManager& scenes);

std::unique_ptr<eng::Scene> newSceneMenu();
std::unique_ptr<eng::Scene> newSceneModeSelect();
std::unique_ptr<eng::Scene> newSceneGallery();
std::unique_ptr<eng::Scene> newSceneLevelSelect();
std::unique_ptr<eng::Scene> newSceneAtm();
std::unique_ptr<eng::Scene> newSceneNewCard();
std::unique_ptr<eng::Scene> newSceneChangePin();
std::unique_ptr<eng::Scene> newSceneCreditCard();
std::unique_ptr<eng::Scene> newScenePiggy();
std::unique_ptr<eng::Scene> newScenePlinko();
std::unique_ptr<eng::Scene> newClawPrizeScene();
std::unique_ptr<eng::Scene> newSelectMachineScene();
std::unique_ptr<eng::Scene> newScenePhoneSelect();
std::unique_ptr<eng::Scene> newScenePhonePlay();
std::unique_ptr<eng::Scene> newSceneGrownups();
std::unique_ptr<eng::Scene> newSceneRest();
