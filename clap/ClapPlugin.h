#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "ClapRunLoop.h"
#include "IPlugCLAP.h"
#include "PlugDescription.h"
#include "clap/ext/gui.h"
#include "clap/ext/params.h"
#include "clap/ext/timer-support.h"
#include "clap/plugin.h"
#include "clap/stream.h"

// One CLAP plug-in instance: the product's core behind the plug-in table a host
// calls. The entry points (ClapEntryPoints.cpp) check every pointer and let nothing
// throw; the instance checks its state (ClapPlugin.cpp), runs the audio path
// (ClapProcess.cpp), the parameters and state (ClapParamsState.cpp) and the editor
// (ClapGui.cpp).
//
// Threads as the host drives them: init, activation, parameters' infos, state and
// the editor on the main thread; processing and flush on the audio thread. The
// plug-in lock serialises the core between them.
class ClapPlugin final : private IPlugCLAP::EditListener {
public:
    // Null when the product cannot run with `channels` channels in and out.
    static ClapPlugin* Create(const PlugDescription& product, int channels, const clap_plugin_descriptor_t* descriptor,
                              const clap_host_t* host);
    ~ClapPlugin();

    const clap_plugin_t* Table() const { return &table_; }
    static ClapPlugin* From(const clap_plugin_t* plugin);

    bool Init();
    bool Activate(double sampleRate, uint32_t maxFrames);
    void Deactivate();
    // Processing needs an active instance; between blocks there is nothing to stop.
    bool StartProcessing() const { return active_; }
    void Reset();
    clap_process_status Process(const clap_process_t& process);
    void OnMainThread();

    // Parameters: ids are the core's indices; the spare record is not listed.
    uint32_t ParamCount() const { return uint32_t(listed_.size()); }
    bool ParamInfo(uint32_t listIndex, clap_param_info_t& info) const;
    const PlugParam* ListedParam(clap_id id) const;
    void Flush(const clap_input_events_t* in, const clap_output_events_t* out);

    bool SaveState(const clap_ostream_t& stream);
    bool LoadState(const clap_istream_t& stream);

    uint32_t Latency() const { return uint32_t(std::max(plug_->Latency(), 0)); }
    int Channels() const { return channels_; }

    // The editor (see ClapGui.cpp).
    bool GuiApiSupported(const char* api, bool floating);
    bool GuiCreate(const char* api, bool floating);
    void GuiDestroy();
    bool GuiSetScale(double scale);
    bool GuiSize(uint32_t& width, uint32_t& height) const;
    bool GuiCanResize();
    bool GuiResizeHints(clap_gui_resize_hints_t& hints);
    bool GuiAdjustSize(uint32_t& width, uint32_t& height);
    bool GuiSetSize(uint32_t width, uint32_t height);
    bool GuiSetParent(const clap_window_t& window);
    bool GuiShow(bool visible);
    void OnTimer(clap_id timer);

private:
    ClapPlugin(const PlugDescription& product, std::unique_ptr<IPlugCLAP> plug, int channels,
               const clap_plugin_descriptor_t* descriptor, const clap_host_t* host);
    template <class Extension>
    const Extension* HostExtension(const char* id) const;
    void ApplyEvents(const clap_input_events_t* in);
    void SendEdits(const clap_output_events_t* out, const ClapEditQueue::Batch& edits, size_t count);
    void ProcessPiece(const clap_process_t& process, uint32_t offset, int32_t frames);
    void ReportLatency();
    IPlugEditor* Editor();

    void EditQueued() override;
    void EditorResized(int width, int height) override;

    clap_plugin_t table_ {};
    const PlugDescription& product_;
    std::unique_ptr<IPlugCLAP> plug_;
    const int channels_;
    const clap_host_t* host_;
    const clap_host_params_t* hostParams_ = nullptr;
    const clap_host_gui_t* hostGui_ = nullptr;
    std::vector<int> listed_;
    int bypass_ = -1;  // the parameter the host's bypass button drives
    bool initialised_ = false;
    std::atomic<bool> active_ {false};
    // The latency the host was last told of, and whether it changed since.
    std::atomic<int32_t> reportedLatency_ {0};
    std::atomic<bool> latencyChanged_ {false};
    // The editor: created by the host, then shown in the host's window.
    bool guiCreated_ = false;
    bool windowOpen_ = false;
    std::unique_ptr<ClapRunLoop> runLoop_;
};
