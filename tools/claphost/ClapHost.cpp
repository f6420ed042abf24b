/*
 * Loads a CLAP module from a shared library, creates one of its plug-ins through the factory and
 * drives it the way a host would. ClapModule owns the library and the entry's init/deinit pairing;
 * ClapInstance owns a clap_host_t whose host_data points back at the instance, so the static host
 * callbacks can reach its counters, resize list and timer list. The expected order is create, then
 * activate, then rounds of setInput, queueValue, process and output, with flush, saveState,
 * loadState and runTimers going through the plug-in's extensions. Queued values are dropped after
 * each process or flush, while events the plug-in sends pile up until clearSent.
 */
#include "ClapHost.h"

#include <algorithm>
#include <cstring>

#include "Platform.h"
#include "clap/ext/gui.h"
#include "clap/ext/state.h"
#include "clap/ext/timer-support.h"

namespace vorla::claphost {

std::unique_ptr<ClapModule> ClapModule::load(const std::string& path, std::string& error)
{
    void* library = host::platform::openLibrary(path, error);
    if (!library) return nullptr;
    // The entry is looked up by name and must be started with the module's own path before the
    // factory can be asked for.
    const auto* entry = static_cast<const clap_plugin_entry_t*>(host::platform::findSymbol(library, "clap_entry"));
    if (!entry || !entry->init || !entry->init(path.c_str())) {
        error = path + ": no clap_entry, or it refused to start";
        host::platform::closeLibrary(library);
        return nullptr;
    }
    // The module is owned before the factory lookup, so an early return below destroys it, which
    // runs deinit and closes the library.
    std::unique_ptr<ClapModule> module(new ClapModule(library, entry));
    module->factoryPtr = static_cast<const clap_plugin_factory_t*>(entry->get_factory(CLAP_PLUGIN_FACTORY_ID));
    if (!module->factoryPtr) {
        error = path + ": no plug-in factory";
        return nullptr;
    }
    return module;
}

ClapModule::~ClapModule()
{
    // deinit runs before the library closes because it is code inside that library.
    entryPtr->deinit();
    host::platform::closeLibrary(library);
}

namespace {

// Streams over a byte vector that move at most `chunk` bytes per call.
struct StreamState {
    std::vector<uint8_t>* bytes;
    size_t chunk;
    size_t position = 0;
};

int64_t ReadChunk(const clap_istream_t* stream, void* buffer, uint64_t size)
{
    auto& state = *static_cast<StreamState*>(stream->ctx);
    // Count is the smallest of the request, the chunk limit and the bytes left. For example, with
    // 100 bytes, chunk 4 and position 98, a request for 10 moves 2; at the end it returns 0.
    const size_t count = std::min({size_t(size), state.chunk, state.bytes->size() - state.position});
    std::memcpy(buffer, state.bytes->data() + state.position, count);
    state.position += count;
    return int64_t(count);
}

int64_t WriteChunk(const clap_ostream_t* stream, const void* buffer, uint64_t size)
{
    auto& state = *static_cast<StreamState*>(stream->ctx);
    // Takes at most `chunk` bytes and reports how many, so the plug-in has to loop: with chunk 4,
    // a 10-byte write appends 4 and returns 4.
    const size_t count = std::min(size_t(size), state.chunk);
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    state.bytes->insert(state.bytes->end(), bytes, bytes + count);
    return int64_t(count);
}

// Shared context for both event lists: the input callbacks read the queued values, and the output
// callback records into the sent list.
struct EventList {
    std::vector<clap_event_param_value_t>* values;
    std::vector<SentEvent>* sent;
};

uint32_t EventCount(const clap_input_events_t* list)
{
    return uint32_t(static_cast<EventList*>(list->ctx)->values->size());
}

const clap_event_header_t* EventAt(const clap_input_events_t* list, uint32_t index)
{
    auto& values = *static_cast<EventList*>(list->ctx)->values;
    // An index past the end gives null rather than reading out of range.
    return index < values.size() ? &values[index].header : nullptr;
}

bool TakeEvent(const clap_output_events_t* list, const clap_event_header_t* event)
{
    auto& sent = *static_cast<EventList*>(list->ctx)->sent;
    // Only value and gesture events are recorded, with gestures carrying value 0. Anything else is
    // accepted with true but not kept.
    if (event->type == CLAP_EVENT_PARAM_VALUE) {
        const auto* value = reinterpret_cast<const clap_event_param_value_t*>(event);
        sent.push_back({event->type, value->param_id, value->value});
    } else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END) {
        sent.push_back({event->type, reinterpret_cast<const clap_event_param_gesture_t*>(event)->param_id, 0.0});
    }
    return true;
}

}  // namespace

ClapInstance::ClapInstance()
{
    host.clap_version = CLAP_VERSION_INIT;
    // host_data lets each static callback find this instance through of().
    host.host_data = this;
    host.name = "VORLA test host";
    host.vendor = "Quillmarsh";
    host.url = "";
    host.version = "1";
    host.get_extension = hostExtension;
    host.request_restart = [](const clap_host_t*) {};
    host.request_process = [](const clap_host_t*) {};
    host.request_callback = [](const clap_host_t*) {};
}

// The three tables are function-local statics shared by every instance; each callback finds its
// own instance through of(host). A rescan counts only when the flags include values.
const void* ClapInstance::hostExtension(const clap_host_t*, const char* id)
{
    static const clap_host_params_t params {[](const clap_host_t* host, clap_param_rescan_flags flags) {
                                                if (flags & CLAP_PARAM_RESCAN_VALUES) ++of(host).valueRescanCount;
                                            },
                                            [](const clap_host_t*, clap_id, clap_param_clear_flags) {},
                                            [](const clap_host_t* host) { ++of(host).flushRequestCount; }};
    static const clap_host_gui_t gui {[](const clap_host_t*) {},
                                      [](const clap_host_t* host, uint32_t width, uint32_t height) {
                                          of(host).resizes.emplace_back(width, height);
                                          return true;
                                      },
                                      [](const clap_host_t*) { return false; },
                                      [](const clap_host_t*) { return false; }, [](const clap_host_t*, bool) {}};
    static const clap_host_timer_support_t timers {
        [](const clap_host_t* host, uint32_t period, clap_id* id) {
            ClapInstance& self = of(host);
            *id = self.nextTimer++;
            self.timers.push_back({*id, period});
            return true;
        },
        [](const clap_host_t* host, clap_id id) {
            auto& list = of(host).timers;
            const auto found = std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.id == id; });
            // Unregistering an unknown id reports false and leaves the list alone.
            if (found == list.end()) return false;
            list.erase(found);
            return true;
        }};
    if (std::strcmp(id, CLAP_EXT_PARAMS) == 0) return &params;
    if (std::strcmp(id, CLAP_EXT_GUI) == 0) return &gui;
    if (std::strcmp(id, CLAP_EXT_TIMER_SUPPORT) == 0) return &timers;
    return nullptr;
}

std::unique_ptr<ClapInstance> ClapInstance::create(const ClapModule& module, const char* id, std::string& error)
{
    std::unique_ptr<ClapInstance> instance(new ClapInstance());
    instance->pluginPtr = module.factory().create_plugin(&module.factory(), &instance->host, id);
    if (!instance->pluginPtr) {
        error = std::string("the factory made no plug-in ") + id;
        return nullptr;
    }
    // On a failed init the returned null destroys the instance, and its destructor calls destroy
    // on the plug-in that was made.
    if (!instance->pluginPtr->init(instance->pluginPtr)) {
        error = std::string(id) + " refused to initialise";
        return nullptr;
    }
    return instance;
}

ClapInstance::~ClapInstance()
{
    if (!pluginPtr) return;
    // Stop and deactivate are only called when both activate and start_processing succeeded.
    if (active) {
        pluginPtr->stop_processing(pluginPtr);
        pluginPtr->deactivate(pluginPtr);
    }
    pluginPtr->destroy(pluginPtr);
}

bool ClapInstance::activate(double sampleRate, uint32_t frames, int channelCount)
{
    channels = channelCount;
    maxFrames = frames;
    // Each type gets 2 × channels buffers, inputs first and then outputs. With 2 channels and 512
    // frames that is four vectors of 512, so that is the largest block process can take.
    floats.assign(size_t(2 * channels), std::vector<float>(frames));
    doubles.assign(size_t(2 * channels), std::vector<double>(frames));
    floatPointers.assign(size_t(2 * channels), nullptr);
    doublePointers.assign(size_t(2 * channels), nullptr);
    // The minimum block size is 1; active stays false if either step fails.
    active = pluginPtr->activate(pluginPtr, sampleRate, 1, frames) && pluginPtr->start_processing(pluginPtr);
    return active;
}

void ClapInstance::setInput(int channel, int frame, double value)
{
    // Both formats are written so a later process sees the same input whether it runs in 32 or 64
    // bits.
    floats[size_t(channel)][size_t(frame)] = float(value);
    doubles[size_t(channel)][size_t(frame)] = value;
}

double ClapInstance::output(int channel, int frame) const
{
    // Reads the output half, at index channels + channel, in whichever format the last process
    // used.
    return lastDoubles ? doubles[size_t(channels + channel)][size_t(frame)]
                       : floats[size_t(channels + channel)][size_t(frame)];
}

void ClapInstance::queueValue(clap_id param, double value, uint32_t time)
{
    clap_event_param_value_t event {};
    event.header = {sizeof event, time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
    event.param_id = param;
    // Per CLAP, -1 in these fields matches any note, port, channel and key.
    event.note_id = event.port_index = event.channel = event.key = -1;
    event.value = value;
    queued.push_back(event);
}

clap_process_status ClapInstance::process(uint32_t frames, bool useDoubles, bool inPlace)
{
    for (int c = 0; c < 2 * channels; ++c) {
        // In place, the output pointers alias the inputs: with 2 channels, pointers 2 and 3 point
        // at buffers 0 and 1.
        const size_t source = inPlace && c >= channels ? size_t(c - channels) : size_t(c);
        floatPointers[size_t(c)] = floats[source].data();
        doublePointers[size_t(c)] = doubles[source].data();
    }
    clap_audio_buffer_t in {}, out {};
    in.channel_count = out.channel_count = uint32_t(channels);
    if (useDoubles) {
        in.data64 = doublePointers.data();
        out.data64 = doublePointers.data() + channels;
    } else {
        in.data32 = floatPointers.data();
        out.data32 = floatPointers.data() + channels;
    }
    EventList list {&queued, &sentEvents};
    const clap_input_events_t inEvents {&list, EventCount, EventAt};
    const clap_output_events_t outEvents {&list, TakeEvent};
    clap_process_t data {};
    // Per CLAP, -1 means the host gives no steady time.
    data.steady_time = -1;
    data.frames_count = frames;
    data.audio_inputs = &in;
    data.audio_outputs = &out;
    data.audio_inputs_count = data.audio_outputs_count = 1;
    data.in_events = &inEvents;
    data.out_events = &outEvents;
    const clap_process_status status = pluginPtr->process(pluginPtr, &data);
    // Clearing here means each queued value reaches the plug-in exactly once.
    queued.clear();
    lastDoubles = useDoubles;
    if (inPlace)  // the results are in the input buffers; show them as the outputs
        for (int c = 0; c < channels; ++c) {
            // Copying into the output half keeps output() the same whether or not the block ran in
            // place.
            std::copy(floats[size_t(c)].begin(), floats[size_t(c)].end(), floats[size_t(channels + c)].begin());
            std::copy(doubles[size_t(c)].begin(), doubles[size_t(c)].end(), doubles[size_t(channels + c)].begin());
        }
    return status;
}

void ClapInstance::flush()
{
    const auto* params = extension<clap_plugin_params_t>(CLAP_EXT_PARAMS);
    EventList list {&queued, &sentEvents};
    const clap_input_events_t inEvents {&list, EventCount, EventAt};
    const clap_output_events_t outEvents {&list, TakeEvent};
    // Queued values go in as input events, and anything the plug-in sends back is recorded just as
    // it is during process.
    params->flush(pluginPtr, &inEvents, &outEvents);
    queued.clear();
}

bool ClapInstance::saveState(std::vector<uint8_t>& bytes, size_t chunk)
{
    // Cleared first so the bytes hold only this save.
    bytes.clear();
    StreamState state {&bytes, chunk};
    const clap_ostream_t stream {&state, WriteChunk};
    return extension<clap_plugin_state_t>(CLAP_EXT_STATE)->save(pluginPtr, &stream);
}

bool ClapInstance::loadState(const std::vector<uint8_t>& bytes, size_t chunk)
{
    // Works on a copy because StreamState holds a non-const pointer to its bytes.
    std::vector<uint8_t> copy = bytes;
    StreamState state {&copy, chunk};
    const clap_istream_t stream {&state, ReadChunk};
    return extension<clap_plugin_state_t>(CLAP_EXT_STATE)->load(pluginPtr, &stream);
}

void ClapInstance::runTimers()
{
    const auto* support = extension<clap_plugin_timer_support_t>(CLAP_EXT_TIMER_SUPPORT);
    // Iterates over a copy because on_timer may register or unregister timers, which would
    // invalidate iteration over the live list.
    const std::vector<Timer> due = timers;
    for (const Timer& timer : due) support->on_timer(pluginPtr, timer.id);
}

}  // namespace vorla::claphost
