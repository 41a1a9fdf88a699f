/*
 * Supplies opponent slots with bodies and measures them for spacing. A new body replaces the old
 * one under the slot, then gets the tag, trigger and mover that the race code relies on.
 */
#include "race/OpponentBody.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "race/Links.h"
#include "race/MoveOpponentCar.h"
#include "race/Strings.h"
#include "race/Vehicle.h"

engine::GameObject& copyOpponentBody(Vehicle& slot,
                                     const std::vector<engine::ObjectTemplate>& templates,
                                     const engine::Vec3& position) {
    engine::Engine& e = slot.engine();
    const auto& pick = templates[static_cast<std::size_t>(
        e.random().range(0, static_cast<int>(templates.size())))];
    if (engine::GameObject* old = slot.body.get()) e.destroy(*old);
    engine::GameObject& body = e.instantiate(pick, position, {1, 0, 0, 0}, &slot.gameObject());
    // Sets the world position once the body has its parent, so the slot's own transform cannot
    // offset it.
    body.transform().setPosition(position);
    slot.body = &body;
    body.tag = Strings::OPPONENT_TAG;
    // A trigger reports touches without physically blocking the other car.
    if (auto* volume = body.getComponent<engine::BoxCollider>()) volume->isTrigger = true;
    // The mover searches the parents for its Vehicle, so the body has to be a child of the slot.
    body.addComponent<MoveOpponentCar>();
    return body;
}

float opponentBodyLength(const engine::GameObject& body) {
    const Links* links = body.getComponent<Links>();
    const engine::GameObject* actual = links ? links->actualBody.get() : nullptr;
    const auto* renderer = actual ? actual->getComponent<engine::MeshRenderer>() : nullptr;
    // A length of 0 leaves only the fixed distance between cars.
    return renderer ? renderer->bounds().size().z : 0.0f;
}
