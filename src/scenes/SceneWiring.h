#pragma once
/// The connections between layers that no layer may make itself: a lower
/// module never includes a higher one, so the scene assembly hands each one
/// the services above it.
///
/// ConnectVehicleServices fills VehicleServices' slots with the running
/// scene's services, looked up when called (a slot does nothing, or logs,
/// while its service is absent): tips and the screen fade go to
/// UIManager::Instance, the door slots to GameManager::Instance. It replaces
/// slots a test set; call it once per game scene, before the vehicle's record
/// is applied.
///
/// ConnectMenu makes the HUD's "Menu" button show the menu panel (mount it
/// with Menu::Mount(hud.root, false) so there is one menu button); the button
/// does nothing once the panel is gone.
struct HudParts;
class Menu;

class SceneWiring {
 public:
  static void ConnectVehicleServices();
  static void ConnectMenu(const HudParts& hud, Menu& menu);
};
