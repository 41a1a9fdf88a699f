#pragma once
// The low-poly props the road scenery is made of. Each adds its faces to the builders it is
// given (solid faces to `b`, glowing ones, such as lit windows and lamps, to `glow`), standing
// on `base` (ground level under its middle). `turn` is a turn about y in degrees; a prop's own
// front (+z: doors, lamp arms) faces the road when it is turned with faceRoad().
#include "content/meshes/MeshBuilder.h"
#include "engine/Random.h"

namespace content::props {

using engine::Random;

// The turn that points a prop's +z from the side x lies on toward the road's middle.
float faceRoad(float x);
// `c` a little lighter or darker, so repeated props do not look stamped.
Vec4 vary(const Vec4& c, Random& rng, float amount);

// Trees and plants.
void pine(MeshBuilder& b, const Vec3& base, float height, const Vec4& leaves, const Vec4& trunk,
          bool snowy);
void roundTree(MeshBuilder& b, const Vec3& base, float height, float crown, const Vec4& leaves,
               const Vec4& trunk);
void birch(MeshBuilder& b, const Vec3& base, float height, const Vec4& leaves);
void palm(MeshBuilder& b, Random& rng, const Vec3& base, float height, const Vec4& leaves,
          const Vec4& trunk);
void cactus(MeshBuilder& b, Random& rng, const Vec3& base, float height, const Vec4& colour);
void acacia(MeshBuilder& b, Random& rng, const Vec3& base, float height, const Vec4& leaves,
            const Vec4& trunk);
void baobab(MeshBuilder& b, const Vec3& base, float height, const Vec4& leaves, const Vec4& trunk);
void jungleTree(MeshBuilder& b, Random& rng, const Vec3& base, float height, const Vec4& leaves,
                const Vec4& trunk);
void bush(MeshBuilder& b, const Vec3& centre, float radius, const Vec4& colour);
void rock(MeshBuilder& b, Random& rng, const Vec3& centre, float size, const Vec4& colour);

// Buildings.
void house(MeshBuilder& b, const Vec3& base, const Vec3& size, float roofHeight, float turn,
           const Vec4& wall, const Vec4& roof);
void tower(MeshBuilder& b, MeshBuilder* glow, Random& rng, const Vec3& base, const Vec3& size,
           const Vec4& colour, const Vec4& window, float litShare);
void barn(MeshBuilder& b, const Vec3& base, float turn, const Vec4& wall, const Vec4& roof);
void silo(MeshBuilder& b, const Vec3& base, float radius, float height, const Vec4& colour,
          const Vec4& cap);
void windmill(MeshBuilder& b, const Vec3& base, float height, float turn, float sailTurn,
              const Vec4& body, const Vec4& sails);
void hut(MeshBuilder& b, const Vec3& base, float radius, const Vec4& wall, const Vec4& thatch);
void sailboat(MeshBuilder& b, const Vec3& base, float length, const Vec4& hull, const Vec4& sail);
void castleTower(MeshBuilder& b, const Vec3& base, float radius, float height, const Vec4& stone,
                 const Vec4& roof);

// Works and machines.
void container(MeshBuilder& b, const Vec3& base, float turn, const Vec4& colour);
void gantryCrane(MeshBuilder& b, const Vec3& base, float height, float turn, const Vec4& colour);
void tank(MeshBuilder& b, const Vec3& base, float radius, float height, const Vec4& colour);
void lampPost(MeshBuilder& b, MeshBuilder& glow, const Vec3& base, float height, float turn,
              const Vec4& pole, const Vec4& light);
void pylon(MeshBuilder& b, const Vec3& base, float height, const Vec4& colour);
void dome(MeshBuilder& b, const Vec3& base, float radius, const Vec4& colour);
void rocket(MeshBuilder& b, MeshBuilder& glow, const Vec3& base, float height, const Vec4& body,
            const Vec4& trim);
void dish(MeshBuilder& b, const Vec3& base, float size, float turn, const Vec4& colour);

// Land forms.
void mesa(MeshBuilder& b, Random& rng, const Vec3& base, float radius, float height,
          const Vec4& rockA, const Vec4& rockB);
void mountain(MeshBuilder& b, Random& rng, const Vec3& base, float radius, float height,
              const Vec4& rock, const Vec4& snow, float snowLine);

}  // namespace content::props
