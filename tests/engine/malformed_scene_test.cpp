/*
 * Feeds faulty scene files to the loader and checks that each is turned down as a whole, with log
 * lines that say where the fault is. A table drives one parameterised test: load() must fail, the
 * captured log is searched for the expected text, and the world must stay empty. Two further tests
 * count lines, one across two loads and one by handing a LoadProblems to parse_scene() and
 * printing it with log().
 */
#include <gtest/gtest.h>

#include "engine/scene_fixture.h"
#include "platform/engine/scene_parser.h"

namespace hm::engine::test {
namespace {

// Several rows sit right at a limit. 2147483648 is one more than the largest 32-bit int, and
// 4294967297 is 2^32 + 1, which cut to 32 bits would be an ordinary 1, so the range has to be
// checked before narrowing. In the fan_out rows a copy has 1641 objects: 12 copies make 19692 and
// a 13th makes 21333, past 20000; 60 make 98460 and a 61st makes 100101, past 100000.
struct MalformedCase {
  const char* file;     // under tests/fixtures/scenes/malformed/
  // A piece of the line is enough, so many rows leave out the file and object that come before it.
  const char* problem;  // a logged error line holds this text, which names the place and the fault
};

// Each file is refused whole: it logs a line naming file, object and field, and builds nothing.
const MalformedCase kMalformed[] = {
    {"broken_json.json", "malformed/broken_json.json: broken JSON"},
    {"not_a_scene.json", "malformed/not_a_scene.json: the file must be an object with an array 'objects'"},
    {"unknown_type.json", "object 'zombie': component NoSuchComponent: unknown component type"},
    {"unknown_field.json",
     "object 'zombie': component LoaderProbe, field 'hitPoints': the type has no such field"},
    {"unknown_object_key.json", "object 'zombie': unknown key 'colour'"},
    {"wrong_value_type.json", "object 'zombie': component LoaderProbe, field 'hp': expected a number"},
    {"fraction_for_int.json", "field 'hp': expected a whole number"},
    {"short_vector.json", "field 'spot': expected an array of 3 numbers"},
    {"bad_array_item.json", "field 'counts': expected a number"},
    {"dangling_reference.json", "field 'target': the reference 'ghost' names no object of this file"},
    {"missing_component.json", "field 'partner': 'rock' has no LoaderProbe component"},
    {"missing_asset.json", "field 'sound': the file 'sounds/none.ogg' is missing"},
    {"asset_outside.json", "field 'sound': '../every_field.json' must not leave the assets folder"},
    {"asset_absolute.json", "field 'sound': '/etc/passwd' must be a path relative to the assets folder"},
    {"missing_template.json",
     "field 'prefab': template 'templates/none.json': the file 'templates/none.json' is missing"},
    {"template_cycle.json",
     "malformed/cycle_b.json: object 'b': component LoaderProbe, field 'prefab': template "
     "'malformed/cycle_a.json': "
     "the templates form a cycle: malformed/cycle_a.json -> malformed/cycle_b.json -> "
     "malformed/cycle_a.json"},
    {"template_self.json", "the templates form a cycle: malformed/self.json -> malformed/self.json"},
    {"two_roots.json",
     "malformed/two_root_template.json: a template file holds exactly one root object, not 2"},
    {"duplicate_id.json", "object 'zombie': the id is used by an earlier object"},
    {"parent_later.json", "object 'arm': 'parent' must be the id of an object earlier in the file"},
    {"bad_layer.json", "object 'zombie': 'layer' must be from 0 to 31"},
    {"binding_unknown_operation.json",
     "field 'onPress': no component of 'button' has an operation 'Explode'"},
    {"binding_wrong_argument.json", "field 'onDeath': the argument must be int for this operation"},
    {"binding_missing_argument.json", "field 'onPress': the operation needs an argument (bool)"},
    {"binding_one_argument_for_several.json",
     "field 'onDeath': the operation takes 2 arguments, written \"arguments\": [...] with 2 entries"},
    {"binding_short_argument_list.json",
     "field 'onDeath': the operation takes 2 arguments, written \"arguments\": [...] with 2 entries"},
    {"binding_list_for_one_argument.json",
     "field 'onDeath': the operation takes one argument; a list of 'arguments' is for operations of several"},
    {"binding_missing_asset_argument.json", "field 'onDeath': the file 'sounds/none.ogg' is missing"},
    {"unknown_child.json",
     "object 'shelf' child 'Board/Bolt': the template 'templates/shelf.json' has no object 'Board/Bolt' "
     "below "
     "its root"},
    {"children_without_template.json",
     "object 'shelf': 'children' belongs to an object made from a template"},
    {"variant_cycle.json",
     "the templates form a cycle: malformed/variant_cycle_a.json -> malformed/variant_cycle_b.json -> "
     "malformed/variant_cycle_a.json"},
    {"later_error_after_good_objects.json",
     "object 'broken': component LoaderProbe, field 'speed': expected a number"},
    {"int_too_large.json", "field 'hp': the number 2147483648 is out of range for this field"},
    {"int_wraps.json", "field 'hp': the number 4294967297 is out of range for this field"},
    {"float_too_large.json", "field 'speed': the number 1e+39 is out of range for this field"},
    {"vector_too_large.json", "field 'spot': the number 1e+308 is out of range for this field"},
    {"transform_too_large.json",
     "object 'zombie': the position holds a number out of the range of a 32-bit float"},
    {"layer_wraps.json", "object 'zombie': 'layer' must be from 0 to 31"},
    {"comment_not_text.json", "malformed/comment_not_text.json: 'comment' must be a text"},
    {"fan_out_deep.json",
     "malformed/fan_a.json: object #13: a copy of 'malformed/fan_b.json' (1641 objects) takes the file past "
     "20000 objects; the template chain: malformed/fan_a.json > malformed/fan_b.json > malformed/fan_c.json "
     "> "
     "malformed/fan_d.json"},
    {"fan_out_wide.json",
     "malformed/fan_out_wide.json: object #60: a copy of 'malformed/fan_b.json' (1641 objects) takes the "
     "file "
     "past 100000 objects; the template chain: malformed/fan_out_wide.json > malformed/fan_b.json > "
     "malformed/fan_c.json > malformed/fan_d.json"},
    {"nested_too_deep.json",
     "malformed/nested_too_deep.json: values are nested more than 64 levels deep (inside 'objects' > "
     "'components' > "
     "'fields' > 'counts')"},
};

// SceneFixture also serves TEST_F below, so it is a test class already; WithParamInterface adds
// the parameter without bringing in a second testing::Test base.
class MalformedScene : public SceneFixture, public ::testing::WithParamInterface<MalformedCase> {};

// Searches everything captured so far and does not clear it, so a match may come from any earlier
// load in the same capture. A warning with the same text does not count.
bool logged_line_containing(std::string_view text) {
  for (const LogLine& line : Log::captured()) {
    if (line.level == LogLevel::error && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST_P(MalformedScene, IsRefusedWholeWithALineNamingThePlace) {
  const std::string file = std::string("malformed/") + GetParam().file;
  EXPECT_FALSE(load(file));
  // The two lines may name different files: template_cycle.json is refused under its own name,
  // while its problem line starts with malformed/cycle_b.json, whose prefab leads back to
  // cycle_a.json.
  EXPECT_TRUE(logged_line_containing(GetParam().problem)) << "no error line holds: " << GetParam().problem;
  EXPECT_TRUE(logged_line_containing(file + ": the file was refused"));
  // The count also covers objects without a probe, which the search by type after it would miss.
  EXPECT_EQ(world.object_count(), 0u) << "nothing of a refused file reaches the scene";
  EXPECT_EQ(world.find_first_of_type<LoaderProbe>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedScene, ::testing::ValuesIn(kMalformed),
                         [](const ::testing::TestParamInfo<MalformedCase>& param) {
                           // The test name is the file name up to its first dot, so
                           // broken_json.json runs as broken_json. GoogleTest accepts only
                           // letters, digits and underscores here and wants each name once, which
                           // binds the file names in the table too.
                           std::string name = param.param.file;
                           name = name.substr(0, name.find('.'));
                           return name;
                         });

// The capture is not cleared between the loads, so their lines add up: 2 files with 2 error lines
// each give 4.
TEST_F(SceneFixture, ARefusedFileReportsEveryProblemItHolds) {
  EXPECT_FALSE(load("malformed/later_error_after_good_objects.json"));
  EXPECT_FALSE(load("malformed/unknown_field.json"));
  std::size_t problem_lines = 0;
  for (const LogLine& line : Log::captured()) problem_lines += line.level == LogLevel::error ? 1 : 0;
  EXPECT_EQ(problem_lines, 4u) << "one problem and one refusal line per file";
}

// count() covers all 400 problems, but log() prints only the kept ones and a closing line: 100 + 1
// = 101 lines, the last one reporting 400 - 100 = 300.
TEST_F(SceneFixture, AFloodOfProblemsListsTheFirstHundredAndCountsTheRest) {
  std::string fields;
  // Builds "unknown0": 1, "unknown1": 1 and so on. The names differ because a repeated key could
  // collapse into one field and lower the count.
  for (int i = 0; i < 400; ++i)
    fields += (i == 0 ? "\"" : ", \"") + std::string("unknown") + std::to_string(i) + "\": 1";
  LoadProblems problems("flood.json");
  // The closing text ends, in order, the fields, the component, the components array, the object,
  // the objects array and the document.
  const Json document =
      Json::parse(R"({"objects": [{"id": "zombie", "components": [{"type": "LoaderProbe", "fields": {)" +
                  fields + "}}]}]}");
  EXPECT_FALSE(parse_scene(document, false, problems));
  EXPECT_EQ(problems.count(), 400u);
  // Drops whatever was captured before, so that the size below counts the output of log() alone.
  Log::clear_capture();
  problems.log();
  // ASSERT rather than EXPECT, since back() on an empty capture would be undefined.
  ASSERT_EQ(Log::captured().size(), LoadProblems::kMaxKeptLines + 1);
  EXPECT_EQ(Log::captured().back().text, "flood.json: 300 more problems not listed");
}

}  // namespace
}  // namespace hm::engine::test
