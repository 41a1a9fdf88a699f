#pragma once
// The roster's vehicles, built in code. Order is class order: each kind outranks the ones
// before it.
#include <array>
#include <string_view>

#include "content/meshes/VehicleModel.h"

namespace content {

enum class VehicleKind { Hatchback, Sedan, Taxi, Pickup, SportsCar, Van, PoliceCar, Truck, Bus };

inline constexpr std::array<VehicleKind, 9> kVehicleKinds{
    VehicleKind::Hatchback, VehicleKind::Sedan,     VehicleKind::Taxi,
    VehicleKind::Pickup,    VehicleKind::SportsCar, VehicleKind::Van,
    VehicleKind::PoliceCar, VehicleKind::Truck,     VehicleKind::Bus};

// The lamps' vertex colours (drawn unlit they glow).
inline constexpr engine::Vec4 kHeadLampColour{1.0f, 0.95f, 0.75f, 1.0f};
inline constexpr engine::Vec4 kTailLampColour{1.0f, 0.1f, 0.07f, 1.0f};

std::string_view vehicleName(VehicleKind kind);
// A fresh model: meshes and both paints made anew.
VehicleModel buildVehicle(VehicleKind kind);
// The model made once and kept: templates copied many times share its meshes and textures.
const VehicleModel& vehicleModel(VehicleKind kind);

}  // namespace content
