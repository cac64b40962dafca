#pragma once

namespace engine {
class Resources;
}

namespace content {

// Registers every code-built template in the resources' registry: the effects, the windows, the
// debug panel and its sections, and the riders from the record "Settings/RiderTuningData".
// Without the record one error says so and no rider is registered; a malformed one throws
// engine::ResourceError naming the file.
void RegisterTemplates(engine::Resources& resources);

}  // namespace content
