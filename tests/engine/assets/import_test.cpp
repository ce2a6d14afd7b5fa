/*
 * Imports GLB bytes made by the fixture and checks that poses, meshes, materials, clips and skins
 * come back in game space. A fixture scene is written to bytes, ImportGlb turns the bytes into a
 * template, and BuildModel makes world objects that share the template's meshes and materials. For
 * broken input the tests edit the glTF model, its JSON text or the finished bytes before
 * importing; a refusal shows as a null template, with the reason in the log. The tests share no
 * state, as each makes its own bytes and, where it needs one, its own World.
 */
#include <gtest/gtest.h>

#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/animation.hpp"
#include "engine/assets/model.hpp"
#include "engine/assets/model_animation.hpp"
#include "engine/assets/model_objects.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "pack_fixture.hpp"

using namespace ravik;

namespace {

// The tolerance is absolute and per component, which suits the metre-sized values and unit vectors
// used here.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Logs of a broken import, for the test that follows it.
struct Capture {
  // Declared before id, so the list exists before the sink that appends to it is added.
  std::vector<std::string> lines;
  // The sink holds this, so a Capture has to stay where it was made; copying or moving one would
  // leave the sink pointing at the first object.
  int id = Log::AddSink([this](Log::Level, std::string_view m) { lines.emplace_back(m); });
  // The sink goes first; members are destroyed after this body, so no message can reach a dead
  // list.
  ~Capture() { Log::RemoveSink(id); }
  bool Has(const std::string& s) const {
    for (auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  }
};

}  // namespace

TEST(GlbImport, ACarAuthoredInGameSpaceComesBackInGameSpace) {
  auto src = fixture::Sedan();
  auto glb = fixture::WriteGlb(src);
  // The file itself is right-handed: the body's x is negated there.
  auto gltf = fixture::ToGltf(src);
  // Exact comparison works because 0.5 has an exact binary form in both float and double.
  EXPECT_EQ(gltf.nodes[1].translation[0], -0.5);

  auto t = ImportGlb(glb, "sedan.glb");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->nodes.size(), 4u);
  EXPECT_EQ(t->nodes[0].name, "sedan");
  // The path leaves out the root's own name, the same form Transform::Find takes in the tests
  // below.
  EXPECT_EQ(t->PathOf(3), "door_fl/lamp_front_l");
  const ModelNode* body = t->FindNode("body");
  ASSERT_TRUE(body);
  ExpectNear(body->position, Vec3(0.5f, 0.4f, 1.5f));
  const ModelNode* door = t->FindNode("door_fl");
  ExpectNear(door->position, Vec3(-0.9f, 0.5f, 0.3f));
  // Turned right about y: the door's forward points to +x and forward.
  Vec3 fwd = door->rotation * Vec3(0, 0, 1);
  // For the 30 degree turn, sin 30 = 0.5 goes to x and cos 30 = 0.8660254 to z. A missed mirror on
  // import would give x = -0.5.
  ExpectNear(fwd, Vec3(0.5f, 0, 0.8660254f));

  ASSERT_EQ(t->meshes.size(), 1u);
  const MeshData& d = t->meshes[0].data;
  ASSERT_EQ(d.positions.size(), 4u);
  // Stored in the file as (-2, 1, 0); the import negates x again.
  ExpectNear(d.positions[2], Vec3(2, 1, 0));
  ExpectNear(d.normals[0], Vec3(0, 0, -1));
  ExpectNear(d.bounds.min, Vec3(0, 0, 0));
  ExpectNear(d.bounds.max, Vec3(2, 1, 0));
  // Winding as authored: clockwise seen from the front (from -z).
  EXPECT_EQ(d.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  // Here b - a = (0, 1, 0) and c - a = (2, 1, 0), so the cross product is (0, 0, -2) and its dot
  // with the front direction is 2. Swapping b and c would turn the sign.
  Vec3 a = d.positions[d.indices[0]], b = d.positions[d.indices[1]], c = d.positions[d.indices[2]];
  // The plain cross product of a triangle clockwise from the front points to the front.
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), Vec3(0, 0, -1)), 0);

  ASSERT_EQ(t->materials.size(), 1u);
  EXPECT_FLOAT_EQ(t->materials[0].baseColor.r, 0.8f);
  EXPECT_FLOAT_EQ(t->materials[0].metallic, 0.6f);
  ASSERT_EQ(t->materials[0].baseColorImage, 0);
  EXPECT_EQ(t->images[0].bytes, fixture::TinyPng());
  EXPECT_EQ(t->meshes[0].materials, std::vector<int>{0});
}

TEST(GlbImport, ANodeGivenAsAMatrixLandsWhereItsPartsWould) {
  auto m = fixture::ToGltf(fixture::Sedan());
  // The translation and rotation can be indexed below because the door is moved and turned; ToGltf
  // leaves these arrays empty for a node at the default pose.
  auto& door = m.nodes[2];
  // The same pose as one matrix, in the file's space.
  glm::dquat q(door.rotation[3], door.rotation[0], door.rotation[1], door.rotation[2]);
  // Translation, then rotation, then scale, the order in which glTF composes a node. The y scale
  // of 2 is added here so that taking the matrix apart has a scale to recover too.
  glm::dmat4 mat =
      glm::translate(glm::dmat4(1), glm::dvec3(door.translation[0], door.translation[1], door.translation[2])) *
      glm::mat4_cast(q) * glm::scale(glm::dmat4(1), glm::dvec3(1, 2, 1));
  // A glTF node has either a matrix or separate parts, so the parts are emptied before the matrix
  // is set.
  door.translation.clear();
  door.rotation.clear();
  // glm keeps a matrix column by column, which is also glTF's order, so the 16 values can be
  // copied straight through.
  door.matrix.assign(&mat[0][0], &mat[0][0] + 16);
  auto t = ImportGlb(fixture::WriteGlb(m), "sedan.glb");
  ASSERT_TRUE(t);
  const ModelNode* d = t->FindNode("door_fl");
  ExpectNear(d->position, Vec3(-0.9f, 0.5f, 0.3f));
  ExpectNear(d->scale, Vec3(1, 2, 1));
  ExpectNear(d->rotation * Vec3(0, 0, 1), Vec3(0.5f, 0, 0.8660254f));
}

TEST(GlbImport, BuiltObjectsCarryTheTreePosesAndExtras) {
  World world(std::make_unique<ManualClock>());
  auto t = ImportGlb(fixture::WriteGlb(fixture::Sedan()), "sedan.glb");
  ASSERT_TRUE(t);
  Object* holder = world.Create("car");
  Object* root = BuildModel(world, t, &holder->transform());
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, "sedan");
  EXPECT_EQ(root->transform().parent(), &holder->transform());
  Transform* lamp = root->transform().Find("door_fl/lamp_front_l");
  ASSERT_TRUE(lamp);
  // Two metres along the door's turned forward.
  ExpectNear(lamp->position(), Vec3(-0.9f + 1.0f, 0.5f, 0.3f + 1.7320508f));
  auto* x = lamp->object().GetComponent<NodeExtras>();
  ASSERT_TRUE(x);
  EXPECT_EQ(x->GetString("kind"), "headlight");
  EXPECT_EQ(x->GetInt("slot"), 3);
  EXPECT_TRUE(x->GetBool("on"));
  // A key that is not in the extras yields the caller's fallback.
  EXPECT_EQ(x->GetString("missing", "none"), "none");
  Transform* body = root->transform().Find("body");
  auto* ref = body->object().GetComponent<ModelMeshRef>();
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->model, t);
  EXPECT_EQ(ref->mesh, 0);
  EXPECT_FLOAT_EQ(body->object().GetComponent<NodeExtras>()->GetFloat("lod1"), 15);
  // The body draws with the template's mesh and material, its picture decoded.
  auto* r = body->object().GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  ASSERT_TRUE(r->mesh);
  EXPECT_EQ(r->mesh->data().positions.size(), 4u);
  ASSERT_EQ(r->sharedMaterials.size(), 1u);
  const Material& paint = *r->sharedMaterials[0];
  EXPECT_EQ(paint.name, "paint");
  EXPECT_FLOAT_EQ(paint.GetColor("_BaseColor").r, 0.8f);
  // Smoothness is one minus roughness: the fixture's 0.2 becomes 0.8.
  EXPECT_FLOAT_EQ(paint.GetFloat("_Smoothness"), 0.8f);
  auto skin = paint.GetTexture("_BaseMap");
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->width(), 1);
  EXPECT_GT(skin->GetPixel(0, 0).r, 0.9f);
  // The lamp node has no mesh, so it gets a transform and extras but nothing to draw.
  EXPECT_FALSE(lamp->object().GetComponent<MeshRenderer>());
  // A second car and a copy share the mesh and the material until one asks for its own.
  Object* second = BuildModel(world, t);
  auto* r2 = second->transform().Find("body")->object().GetComponent<MeshRenderer>();
  EXPECT_EQ(r2->mesh, r->mesh);
  EXPECT_EQ(r2->sharedMaterials[0], r->sharedMaterials[0]);
  Object* copy = world.Instantiate(*root);
  Transform* copyBody = copy->transform().Find("body");
  EXPECT_EQ(copyBody->object().GetComponent<ModelMeshRef>()->model, t);
  EXPECT_EQ(copyBody->object().GetComponent<MeshRenderer>()->mesh, r->mesh);
  // The mesh reads the template's data rather than a copy of it; an edit
  // makes its own copy and leaves the template as it was imported.
  EXPECT_EQ(&r->mesh->data(), &t->meshes[0].data);
  // Runs after the sharing checks because it changes the mesh that r, r2 and the copy all point
  // to.
  r->mesh->EditData().positions[0] += Vec3(0, 1, 0);
  EXPECT_NE(&r->mesh->data(), &t->meshes[0].data);
  EXPECT_FLOAT_EQ(r->mesh->data().positions[0].y, t->meshes[0].data.positions[0].y + 1);
}

TEST(GlbImport, AClipSwingsTheDoorTheWayItWasAuthored) {
  auto src = fixture::Sedan();
  src.swing = true;
  // The fixture starts the clip from the door's own 30 degree pose, so the swing covers 90 degrees
  // in all.
  src.swingTo = Euler(0, -60, 0);  // the door opens outwards to the left
  auto t = ImportGlb(fixture::WriteGlb(src), "sedan.glb");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->animations.size(), 1u);
  auto clips = ModelClips(*t);
  // Asserted before the lookups below, which dereference the clip at once.
  ASSERT_TRUE(clips.count("Open"));
  const auto& ch = clips["Open"]->channels.at(0);
  EXPECT_EQ(ch.path, "door_fl");
  EXPECT_EQ(ch.property, AnimationClip::Property::Rotation);
  EXPECT_FLOAT_EQ(clips["Open"]->length, 1);
  // Quat takes w first, while the clip's values hold it last.
  Quat end(ch.values[1].w, ch.values[1].x, ch.values[1].y, ch.values[1].z);
  // A quaternion and its negative are the same rotation, so the dot product may come out as 1 or
  // -1.
  EXPECT_NEAR(std::fabs(glm::dot(end, Euler(0, -60, 0))), 1, 1e-5f);

  // Played on the built car, the door ends turned as authored.
  World world(std::make_unique<ManualClock>());
  InstallAnimation(world);
  Object* root = BuildModel(world, t);
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("Open", clips["Open"]);
  root->AddComponent<Animator>(ctl);
  // 60 frames of 0.02 s make 1.2 s, past the end of the one second clip, so the door must have
  // stopped at the last key.
  for (int i = 0; i < 60; ++i) world.Frame(0.02);
  Vec3 fwd = root->transform().Find("door_fl")->localRotation() * Vec3(0, 0, 1);
  // sin(-60) = -0.8660254 and cos(-60) = 0.5. The clip replaces the door's rotation; adding to the
  // 30 degrees it was built with would end at -30.
  ExpectNear(fwd, Vec3(-0.8660254f, 0, 0.5f));
}

TEST(GlbImport, ASkinnedBodyIsBoundToItsBonesAtRest) {
  auto src = fixture::Sedan();
  src.skinned = true;
  auto t = ImportGlb(fixture::WriteGlb(src), "sedan.glb");
  ASSERT_TRUE(t);
  ASSERT_EQ(t->skins.size(), 1u);
  World world(std::make_unique<ManualClock>());
  Object* root = BuildModel(world, t);
  Object& body = root->transform().Find("body")->object();
  auto* skin = body.GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skin);
  ASSERT_EQ(skin->bones.size(), 2u);
  // Bones must be the very objects built for this car, not merely ones with the same names, or
  // moving the door would not move the skin.
  EXPECT_EQ(skin->bones[0].get(), &root->transform().Find("door_fl")->object());
  EXPECT_EQ(skin->bones[1].get(), &root->transform().Find("door_fl/lamp_front_l")->object());
  // At rest each bind matrix undoes its bone's pose: their product is the identity.
  for (size_t j = 0; j < 2; ++j) {
    // The root stands at the origin with no parent, so a bone's world matrix equals its pose
    // within the model, which is what the bind matrix inverts.
    Mat4 product = skin->bindposes[j] * skin->bones[j]->transform().localToWorld();
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(product[c][r], c == r ? 1 : 0, 1e-5f) << j << " " << c << r;
  }
  // One set of joints per vertex of the quad; the fixture puts the full weight in the first slot.
  EXPECT_EQ(t->meshes[0].data.joints.size(), 4u);
  EXPECT_FLOAT_EQ(t->meshes[0].data.weights[0].x, 1);
  EXPECT_FALSE(body.GetComponents<MeshRenderer>().size() > 1);
}

TEST(GlbImport, FaultsInsideATemplateAreRefusedWithWhatIsWrong) {
  using Edit = void (*)(tinygltf::Model&);
  // Each case makes one fault in a sound model. The plain sedan has accessors 0 to 3 for
  // positions, normals, uv and indices, and view 0 holds the picture, so view 1 is the positions.
  // Moving accessor 0 by 40 bytes, for instance, asks for bytes 40 to 88 of a view 48 long.
  struct Case {
    // A piece of the expected log message, so that a refusal for some other reason does not pass.
    const char* says;
    Edit edit;
  } cases[] = {
      {"bytes of a view", [](tinygltf::Model& m) { m.accessors[0].byteOffset = 40; }},
      {"runs past its buffer", [](tinygltf::Model& m) { m.bufferViews[1].byteLength = 1 << 20; }},
      {"beyond its 4 vertices",
       [](tinygltf::Model& m) {
         // The index accessor is added last when the scene has no skin or clip, so back() finds
         // it.
         auto& v = m.bufferViews[static_cast<size_t>(m.accessors.back().bufferView)];
         // Changes the low byte of the first 16-bit index from 0 to 9, while the mesh has vertices
         // 0 to 3.
         m.buffers[0].data[v.byteOffset] = 9;
       }},
      {"not whole triangles", [](tinygltf::Model& m) { m.accessors.back().count = 5; }},
      {"exactly one",
       [](tinygltf::Model& m) {
         // Body and door both become roots, where the importer accepts a single one.
         m.scenes[0].nodes = {1, 2};
       }},
      {"appears twice", [](tinygltf::Model& m) { m.nodes[3].children = {2}; }},
      {"does not exist", [](tinygltf::Model& m) { m.meshes[0].primitives[0].attributes["NORMAL"] = 99; }},
      {"names material", [](tinygltf::Model& m) { m.meshes[0].primitives[0].material = 7; }},
      {"names image", [](tinygltf::Model& m) { m.textures[0].source = 4; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.says);
    // A fresh model for every case, so faults do not add up.
    auto m = fixture::ToGltf(fixture::Sedan());
    c.edit(m);
    // Made anew inside the loop, so a message from an earlier case cannot satisfy this one.
    Capture log;
    EXPECT_EQ(ImportGlb(fixture::WriteGlb(m), "cars/sedan.glb"), nullptr);
    EXPECT_TRUE(log.Has("cars/sedan.glb")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.Has(c.says)) << (log.lines.empty() ? "" : log.lines[0]);
  }
}

TEST(GlbImport, ATemplateNeverReadsAFileItNames) {
  auto glb = fixture::RewriteJson(fixture::WriteGlb(fixture::Sedan()), [](std::string& json) {
    auto at = json.find("\"buffers\":[");
    // An ASSERT inside the lambda leaves only the lambda; the JSON then stays unedited and the
    // checks below fail as well.
    ASSERT_NE(at, std::string::npos);
    // The text searched for is 11 characters long, so the new buffer lands just after the bracket
    // and becomes buffer 0, ahead of the embedded one.
    json.insert(at + 11, "{\"byteLength\":4,\"uri\":\"/etc/hostname\"},");
  });
  Capture log;
  EXPECT_EQ(ImportGlb(glb, "cars/sedan.glb"), nullptr);
  EXPECT_TRUE(log.Has("not found : /etc/hostname")) << (log.lines.empty() ? "" : log.lines[0]);
}

TEST(GlbImport, RandomlyAlteredFilesNeverReadOutsideTheirBytes) {
  // Run under the sanitizer preset this also proves no read past a buffer.
  auto glb = fixture::WriteGlb(fixture::Sedan());
  // The fixed seed gives the same 300 files on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  Capture quiet;
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    auto bytes = glb;
    // The mask is 1 to 255 and never 0, so each XOR really changes its byte.
    for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
    // Every tenth file is also cut to a random shorter length, which can be zero.
    if (i % 10 == 0) bytes.resize(rng() % bytes.size());
    // Either outcome is fine for a single file, as a flipped bit in a colour or the picture may
    // still import; what matters is that the call returns.
    refused += ImportGlb(bytes, "fuzz.glb") == nullptr;
  }
  // Guards against alterations so mild that no check in the importer is reached.
  EXPECT_GT(refused, 0);
}
