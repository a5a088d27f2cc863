#include "scenes/scenes.h"

void registerScenes(eng::SceneManager& scenes) {
  scenes.registerScene("scene_menu", newSceneMenu);
  scenes.registerScene("scene_modeSelect", newSceneModeSelect);
  scenes.registerScene("scene_gallery", newSceneGallery);
  scenes.registerScene("scene_phoneSelect", newScenePhoneSelect);
  scenes.registerScene("scene_phoneplay", newScenePhonePlay);
}
