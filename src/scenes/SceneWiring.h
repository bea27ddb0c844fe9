#pragma once
/// The connections between layers that no layer may make itself: a lower
/// module never includes a higher one, so the scene assembly hands each one
/// the services above it.
///
/// Each service puts itself into its scene's context (common/SceneContext)
/// when it wakes; this file connects what the context cannot, because the
/// asking layer may not include the service's header.
///
/// ConnectVehicleServices fills VehicleServices' slots with the active
/// scene's services, looked up in its context when called (a slot does
/// nothing, or logs, while its service is absent): tips and the screen fade
/// go to the HUD (UIManager), the door slots to GameManager. It replaces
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
