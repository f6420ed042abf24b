// The functions a host calls on a plug-in instance and its extensions. Each checks
// its pointers, turns the call into one on the instance and lets nothing throw out.
#include <cmath>
#include <cstring>

#include "ClapEntryPoints.h"
#include "ClapPlugin.h"
#include "HostBoundary.h"
#include "clap/ext/audio-ports.h"
#include "clap/ext/latency.h"
#include "clap/ext/state.h"

namespace {

// Runs `body` on the instance behind `plugin`, or answers `onFailure` without one.
template <class Result, class Body>
Result OnInstance(const clap_plugin_t* plugin, Result onFailure, Body&& body) noexcept
{
    // From reads plugin_data, which the constructor set to the instance; a null table gives null,
    // and so the failure answer.
    ClapPlugin* self = ClapPlugin::From(plugin);
    if (!self) return onFailure;
    // HostCall also gets onFailure, as the answer when the body gives none; this function is
    // noexcept, so nothing may leave it.
    return HostCall(onFailure, [&] { return body(*self); });
}

// This is the same as OnInstance for calls that answer nothing: a null table or instance makes the
// call do nothing.
template <class Body>
void OnInstanceQuietly(const clap_plugin_t* plugin, Body&& body) noexcept
{
    if (ClapPlugin* self = ClapPlugin::From(plugin)) HostCallQuietly([&] { body(*self); });
}

// --- the plug-in ---

bool Init(const clap_plugin_t* plugin)
{
    return OnInstance(plugin, false, [](ClapPlugin& self) { return self.Init(); });
}

void Destroy(const clap_plugin_t* plugin)
{
    // This needs no OnInstance, because deleting the null From gives for a null table does
    // nothing. The destructor closes the editor and deactivates first.
    HostCallQuietly([&] { delete ClapPlugin::From(plugin); });
}

// The minimum frame count is ignored; only the maximum sizes the core's block.
bool Activate(const clap_plugin_t* plugin, double sampleRate, uint32_t, uint32_t maxFrames)
{
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.Activate(sampleRate, maxFrames); });
}

void Deactivate(const clap_plugin_t* plugin)
{
    OnInstanceQuietly(plugin, [](ClapPlugin& self) { self.Deactivate(); });
}

bool StartProcessing(const clap_plugin_t* plugin)
{
    return OnInstance(plugin, false, [](ClapPlugin& self) { return self.StartProcessing(); });
}

// There is nothing to stop: StartProcessing only checks that the instance is active.
void StopProcessing(const clap_plugin_t*) {}

void Reset(const clap_plugin_t* plugin)
{
    OnInstanceQuietly(plugin, [](ClapPlugin& self) { self.Reset(); });
}

clap_process_status Process(const clap_plugin_t* plugin, const clap_process_t* process)
{
    // A null process is refused before the instance is looked up, so Process always gets a
    // reference.
    if (!process) return CLAP_PROCESS_ERROR;
    return OnInstance(plugin, clap_process_status(CLAP_PROCESS_ERROR),
                      [&](ClapPlugin& self) { return self.Process(*process); });
}

void OnMainThread(const clap_plugin_t* plugin)
{
    OnInstanceQuietly(plugin, [](ClapPlugin& self) { self.OnMainThread(); });
}

// --- audio ports: one main port each way, in place ---

uint32_t AudioPortCount(const clap_plugin_t* plugin, bool) { return ClapPlugin::From(plugin) ? 1 : 0; }

bool AudioPortInfo(const clap_plugin_t* plugin, uint32_t index, bool isInput, clap_audio_port_info_t* info)
{
    // Only index 0 exists on either side; any other index, or a null info, fails without touching
    // the instance.
    if (index != 0 || !info) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) {
        *info = clap_audio_port_info_t {};
        info->id = 0;
        std::strcpy(info->name, isInput ? "Input" : "Output");
        info->flags = CLAP_AUDIO_PORT_IS_MAIN | CLAP_AUDIO_PORT_SUPPORTS_64BITS;
        // For example, the mono variant (1 channel) reports one channel and CLAP_PORT_MONO, and
        // the stereo one reports two channels and CLAP_PORT_STEREO.
        info->channel_count = uint32_t(self.Channels());
        info->port_type = self.Channels() == 2 ? CLAP_PORT_STEREO : CLAP_PORT_MONO;
        // Input and output both have id 0, so each names the other as its in-place partner.
        info->in_place_pair = 0;
        return true;
    });
}

// --- parameters ---

uint32_t ParamCount(const clap_plugin_t* plugin)
{
    // Only listed parameters are counted, so list positions here differ from the ids, which are
    // core indices.
    return OnInstance(plugin, 0u, [](ClapPlugin& self) { return self.ParamCount(); });
}

bool ParamInfo(const clap_plugin_t* plugin, uint32_t index, clap_param_info_t* info)
{
    if (!info) return false;
    // index is a list position, which ParamInfo turns into the core index it reports as the id.
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.ParamInfo(index, *info); });
}

bool ParamValue(const clap_plugin_t* plugin, clap_id id, double* value)
{
    if (!value) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) {
        // ListedParam gives null for ids past the core's count and for unset records, so those ids
        // fail.
        const PlugParam* param = self.ListedParam(id);
        if (param) *value = param->Value();
        return param != nullptr;
    });
}

// The texts of the VST3 controller: the display text of the value the host's value
// plays (a stepped one snapped), no unit.
bool ParamValueToText(const clap_plugin_t* plugin, clap_id id, double value, char* display, uint32_t size)
{
    if (!display || size == 0) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) {
        const PlugParam* param = self.ListedParam(id);
        // The text is written only for a listed id; otherwise the call answers false and display
        // is left as it was.
        if (param) param->FormatSetting(value, display, size);
        return param != nullptr;
    });
}

// A text without a number means 0 ("nan" carries none either), taken into the
// range like any value, as the VST3 controller reads texts.
bool ParamTextToValue(const clap_plugin_t* plugin, clap_id id, const char* display, double* value)
{
    if (!display || !value) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) {
        const PlugParam* param = self.ListedParam(id);
        if (!param) return false;
        const double plain = PlugParam::ParseValue(display);
        *value = param->FromUnit(param->ToUnit(std::isnan(plain) ? 0.0 : plain));
        return true;
    });
}

void ParamFlush(const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out)
{
    // The event lists are passed on as given, null included.
    OnInstanceQuietly(plugin, [&](ClapPlugin& self) { self.Flush(in, out); });
}

// --- state and latency ---

bool StateSave(const clap_plugin_t* plugin, const clap_ostream_t* stream)
{
    // Only a null stream fails here; the instance itself checks the stream's write function.
    if (!stream) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.SaveState(*stream); });
}

bool StateLoad(const clap_plugin_t* plugin, const clap_istream_t* stream)
{
    if (!stream) return false;
    // Only a null stream fails here; the instance itself checks the read function and the stream's
    // length.
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.LoadState(*stream); });
}

uint32_t LatencyGet(const clap_plugin_t* plugin)
{
    // Latency answers 0 for a negative core latency.
    return OnInstance(plugin, 0u, [](ClapPlugin& self) { return self.Latency(); });
}

// --- the editor ---

bool GuiIsApiSupported(const clap_plugin_t* plugin, const char* api, bool floating)
{
    // Asking about an API builds the editor on first use.
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiApiSupported(api, floating); });
}

bool GuiPreferredApi(const clap_plugin_t* plugin, const char** api, bool* floating)
{
    if (!api || !floating) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) {
        // X11 is tried before Win32; the first one the editor embeds in is named, and never as
        // floating.
        for (const char* known : {CLAP_WINDOW_API_X11, CLAP_WINDOW_API_WIN32}) {
            if (!self.GuiApiSupported(known, false)) continue;
            *api = known;
            *floating = false;
            return true;
        }
        // An editor that embeds in neither leaves api and floating unchanged.
        return false;
    });
}

bool GuiCreate(const clap_plugin_t* plugin, const char* api, bool floating)
{
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiCreate(api, floating); });
}

void GuiDestroy(const clap_plugin_t* plugin)
{
    OnInstanceQuietly(plugin, [](ClapPlugin& self) { self.GuiDestroy(); });
}

bool GuiSetScale(const clap_plugin_t* plugin, double scale)
{
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiSetScale(scale); });
}

bool GuiGetSize(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height)
{
    if (!width || !height) return false;
    // width and height are written only once the editor has been created.
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiSize(*width, *height); });
}

bool GuiCanResize(const clap_plugin_t* plugin)
{
    return OnInstance(plugin, false, [](ClapPlugin& self) { return self.GuiCanResize(); });
}

bool GuiResizeHints(const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints)
{
    if (!hints) return false;
    // The hints are filled only when the editor can resize.
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiResizeHints(*hints); });
}

bool GuiAdjustSize(const clap_plugin_t* plugin, uint32_t* width, uint32_t* height)
{
    if (!width || !height) return false;
    // The sizes are changed in place to the nearest size the editor accepts.
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiAdjustSize(*width, *height); });
}

bool GuiSetSize(const clap_plugin_t* plugin, uint32_t width, uint32_t height)
{
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiSetSize(width, height); });
}

bool GuiSetParent(const clap_plugin_t* plugin, const clap_window_t* window)
{
    // A null window or api string fails before the instance is reached.
    if (!window || !window->api) return false;
    return OnInstance(plugin, false, [&](ClapPlugin& self) { return self.GuiSetParent(*window); });
}

// Transient windows are never offered, and a suggested title is ignored: the editor only embeds.
bool GuiSetTransient(const clap_plugin_t*, const clap_window_t*) { return false; }
void GuiSuggestTitle(const clap_plugin_t*, const char*) {}

bool GuiShow(const clap_plugin_t* plugin)
{
    // Show acts only once GuiSetParent has opened the window.
    return OnInstance(plugin, false, [](ClapPlugin& self) { return self.GuiShow(true); });
}

bool GuiHide(const clap_plugin_t* plugin)
{
    // Hide acts only once GuiSetParent has opened the window.
    return OnInstance(plugin, false, [](ClapPlugin& self) { return self.GuiShow(false); });
}

void TimerTick(const clap_plugin_t* plugin, clap_id timer)
{
    // Timer ids go to the run loop made in GuiSetParent; with no run loop they do nothing.
    OnInstanceQuietly(plugin, [&](ClapPlugin& self) { self.OnTimer(timer); });
}

// The extension tables are shared by every instance; each function finds its instance through the
// plugin pointer it is given.
const clap_plugin_audio_ports_t kAudioPorts {AudioPortCount, AudioPortInfo};
// Aggregate initialisation: the functions must stay in the order of the struct's fields.
const clap_plugin_params_t kParams {ParamCount, ParamInfo, ParamValue, ParamValueToText, ParamTextToValue, ParamFlush};
const clap_plugin_state_t kState {StateSave, StateLoad};
const clap_plugin_latency_t kLatency {LatencyGet};
// The fifteen entries follow the gui struct's field order, row by row.
const clap_plugin_gui_t kGui {GuiIsApiSupported, GuiPreferredApi, GuiCreate,       GuiDestroy,    GuiSetScale,
                              GuiGetSize,        GuiCanResize,    GuiResizeHints,  GuiAdjustSize, GuiSetSize,
                              GuiSetParent,      GuiSetTransient, GuiSuggestTitle, GuiShow,       GuiHide};
const clap_plugin_timer_support_t kTimerSupport {TimerTick};

struct Extension {
    const char* id;
    const void* table;
};
const Extension kExtensions[] = {
    {CLAP_EXT_AUDIO_PORTS, &kAudioPorts}, {CLAP_EXT_PARAMS, &kParams}, {CLAP_EXT_STATE, &kState},
    {CLAP_EXT_LATENCY, &kLatency},        {CLAP_EXT_GUI, &kGui},       {CLAP_EXT_TIMER_SUPPORT, &kTimerSupport},
};

// An extension is offered only for a real instance; for example, CLAP_EXT_GUI gives kGui, and an
// unknown id gives null.
const void* GetExtension(const clap_plugin_t* plugin, const char* id)
{
    if (!ClapPlugin::From(plugin) || !id) return nullptr;
    // The match is an exact string comparison over the six entries.
    for (const Extension& extension : kExtensions)
        if (std::strcmp(extension.id, id) == 0) return extension.table;
    return nullptr;
}

}  // namespace

// desc and plugin_data are left for the caller; every function here reaches the instance through
// plugin_data.
void FillPluginTable(clap_plugin_t& table)
{
    table.init = Init;
    table.destroy = Destroy;
    table.activate = Activate;
    table.deactivate = Deactivate;
    table.start_processing = StartProcessing;
    // stop_processing points at the function that does nothing.
    table.stop_processing = StopProcessing;
    table.reset = Reset;
    table.process = Process;
    table.get_extension = GetExtension;
    table.on_main_thread = OnMainThread;
}
