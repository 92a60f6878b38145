/*
 * Checks how a camera maps points between world, viewport and screen, and how the main camera is
 * chosen. The tests build their cameras through one fixture helper, and the fixture resets the
 * process-wide screen state before and after, so a size set by one test does not reach the next.
 * The projection tests go out through world_to_screen_point and return through screen_point_to_ray
 * and screen_to_world_point, so that the two directions check each other. The matrix path is
 * compared with the viewport path in the same way.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::render {
namespace {

using engine::Quat;
using engine::Vec3;

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { app::Screen::reset(); }
  void TearDown() override { app::Screen::reset(); }

  // The default tag makes the camera a candidate for Camera::main(). The returned reference is
  // good only while the object lives in world_.
  Camera& make_camera(Vec3 position, Vec3 euler_degrees, const char* tag = "MainCamera") {
    engine::GameObject& object = world_.create_object("Camera");
    object.set_tag(tag);
    object.transform().set_position(position);
    object.transform().set_euler_angles(euler_degrees);
    return object.add_component<Camera>();
  }

  engine::World world_;
};

void expect_near(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, PointStraightAheadLandsInTheScreenCentreAtItsDistance) {
  Camera& camera = make_camera({0, 0, 0}, {0, 0, 0});
  // (640, 360) is the middle of the 1280 x 720 screen that a reset gives. The z of a screen point
  // is the distance along the view axis, not a 0 to 1 depth.
  expect_near(camera.world_to_screen_point({0, 0, 10}), {640, 360, 10}, 1e-3f);
  // +X is to the right and +Y up on the screen; behind the camera the distance is negative.
  EXPECT_GT(camera.world_to_screen_point({1, 0, 10}).x, 640.0f);
  EXPECT_GT(camera.world_to_screen_point({0, 1, 10}).y, 360.0f);
  EXPECT_LT(camera.world_to_screen_point({0, 0, -4}).z, 0.0f);
}

TEST_F(CameraTest, TopEdgeOfTheFieldOfViewIsTheTopOfTheScreen) {
  Camera& camera = make_camera({0, 0, 0}, {0, 0, 0});
  camera.field_of_view = 90.0f;  // half-angle 45 degrees: y equals the distance at the edge
  // tan 45 is 1, so at distance 5 the view reaches up to y = 5, which lands on the full height of
  // 720 pixels.
  EXPECT_NEAR(camera.world_to_screen_point({0, 5, 5}).y, 720.0f, 1e-2f);
}

TEST_F(CameraTest, RayThroughAProjectedPointPassesThroughIt) {
  struct Case {
    Vec3 eye;
    Vec3 euler;
    Vec3 target;
    float fov;
  };
  // The rows change eye, pitch, yaw, roll and field of view together. A target must lie in front
  // of its eye, which the loop asserts before it builds a ray.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}, {2, -1, 8}, 60},
      {{3, 2, -5}, {20, 45, 0}, {4, 1, 3}, 75},
      {{-1, 10, 0}, {90, 0, 0}, {1, 0, 0.5f}, 40},  // looking straight down
      {{0, 1.7f, 0}, {-10, 200, 15}, {-6, 4, -12}, 100},
  };
  for (const Case& c : cases) {
    Camera& camera = make_camera(c.eye, c.euler);
    camera.field_of_view = c.fov;
    const Vec3 screen = camera.world_to_screen_point(c.target);
    ASSERT_GT(screen.z, 0.0f);
    const Ray ray = camera.screen_point_to_ray(screen);
    // Unit length is what lets the dot product below serve as a distance along the ray.
    EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f);
    // The closest point of the ray to the target is the target itself.
    const float along = engine::dot(c.target - ray.origin, ray.direction);
    expect_near(ray.point_at(along), c.target, 1e-3f);
    // And back from the screen point at that distance.
    expect_near(camera.screen_to_world_point(screen), c.target, 1e-3f);
    world_.destroy_now(camera.game_object());
  }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithViewportMapping) {
  app::Screen::set_resolution(800, 600, false);
  Camera& camera = make_camera({1, 2, 3}, {10, 30, 0});
  // The camera covers the middle half of the 800-pixel width, 400 x 600 pixels, so its aspect
  // ratio is not the screen's. Both paths must use the camera's own rectangle to agree.
  camera.viewport_origin = {0.25f, 0.0f};
  camera.viewport_size = {0.5f, 1.0f};
  const Vec3 target{2, 2.5f, 9};
  const Mat4 clip_from_world = camera.projection_matrix() * camera.view_matrix();
  const Vec3 clip = clip_from_world.transform_point(target);
  // transform_point leaves its result undivided and gives no w, so w is worked out here from the
  // matrix's fourth row.
  const float w = clip_from_world.at(3, 0) * target.x + clip_from_world.at(3, 1) * target.y +
                  clip_from_world.at(3, 2) * target.z + clip_from_world.at(3, 3);
  const Vec3 viewport = camera.world_to_viewport_point(target);
  // Clip coordinates run from -1 to 1 after the division and the viewport from 0 to 1: -1 becomes
  // 0, 0 becomes 0.5 and 1 becomes 1.
  EXPECT_NEAR((clip.x / w + 1) * 0.5f, viewport.x, 1e-4f);
  EXPECT_NEAR((clip.y / w + 1) * 0.5f, viewport.y, 1e-4f);
  EXPECT_NEAR(w, viewport.z, 1e-4f);
  EXPECT_GT(clip.z / w, -1.0f);
  EXPECT_LT(clip.z / w, 1.0f);
}

TEST_F(CameraTest, DegenerateSettingsAndScreenStayFinite) {
  Camera& camera = make_camera({0, 0, 0}, {0, 0, 0});
  // A zero angle, an empty viewport, a 0 x 0 screen and a far clip below the near one would each
  // put a zero or a reversed range into the projection.
  camera.field_of_view = 0.0f;
  camera.near_clip = -1.0f;
  camera.far_clip = -5.0f;
  camera.viewport_size = {0.0f, 0.0f};
  app::Screen::report_size(0, 0, false);
  const Vec3 screen = camera.world_to_screen_point({0, 0, 0});  // in the eye's own plane
  EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
  const Ray ray = camera.screen_point_to_ray({0, 0, 0});
  EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
  EXPECT_GT(camera.effective_far_clip(), camera.effective_near_clip());
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& untagged = make_camera({0, 0, 0}, {0, 0, 0}, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);

  Camera& disabled = make_camera({0, 0, 0}, {0, 0, 0});
  disabled.set_enabled(false);
  engine::GameObject& inactive = world_.create_object("Inactive");
  inactive.set_tag("MainCamera");
  inactive.add_component<Camera>();
  inactive.set_active(false);
  EXPECT_EQ(Camera::main(), nullptr);

  Camera& second = make_camera({0, 0, 0}, {0, 0, 0});
  Camera& third = make_camera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::main(), &second);
  disabled.set_enabled(true);
  // The camera created first wins once it is enabled, so the order is that of creation and not
  // that of enabling.
  EXPECT_EQ(Camera::main(), &disabled);
  world_.destroy_now(disabled.game_object());
  world_.destroy_now(second.game_object());
  EXPECT_EQ(Camera::main(), &third);
  EXPECT_NE(Camera::main(), &untagged);
}

}  // namespace
}  // namespace hm::render
