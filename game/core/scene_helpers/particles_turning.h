#pragma once
// Turning a flame object's particle systems to a flight direction (see ParticlesOrientation).
namespace engine {
class GameObject;
}

namespace ParticlesOrientation {
// Turns every particle system on the object and its children, active or not.
void SetRotation(engine::GameObject& flame, float angle, bool isTurn);
}
