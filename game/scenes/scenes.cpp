/*
 * Gives the scene manager a name and a factory for each screen; the factories are passed uncalled,
 * so no screen is built here.
 */
#include "scenes/scenes.h"

void registerScenes(eng::SceneManager& scenes) {
  scenes.registerScene("scene_menu", newSceneMenu);
  scenes.registerScene("scene_modeSelect", newSceneModeSelect);
  scenes.registerScene("scene_gallery", newSceneGallery);
  scenes.registerScene("scene_levelselect", newSceneLevelSelect);
  scenes.registerScene("scene_atm", newSceneAtm);
  scenes.registerScene("scene_newCard", newSceneNewCard);
  scenes.registerScene("scene_changePin", newSceneChangePin);
  scenes.registerScene("scene_creditCard", newSceneCreditCard);
  scenes.registerScene("scene_piggy", newScenePiggy);
  scenes.registerScene("scene_plinko", newScenePlinko);
  // This name and the next lack the scene_ prefix; changeScene finds a screen by its registered
  // string, so a rename must reach the callers too.
  scenes.registerScene("clawPrizeScene", newClawPrizeScene);
  scenes.registerScene("selectMachineScene", newSelectMachineScene);
  scenes.registerScene("scene_phoneSelect", newScenePhoneSelect);
  scenes.registerScene("scene_phoneplay", newScenePhonePlay);
  scenes.registerScene("scene_grownups", newSceneGrownups);
  scenes.registerScene("scene_rest", newSceneRest);
}
