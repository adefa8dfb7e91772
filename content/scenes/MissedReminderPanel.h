#pragma once

namespace rr {

class GameObject;

// The alert that shows a reminder which fell due while the game was closed, on the alert layer of
// `canvas`; its button and the back key close it.
void BuildMissedReminderAlert(GameObject& canvas);

}  // namespace rr
