// The audio path of the CLAP binding: the block's parameter events, then its audio
// in pieces no longer than the scratch buffers, then the editor's edits out.
#include <algorithm>

#include "ClapPlugin.h"

namespace {

// Channel `c` of a host buffer, at `offset`, in the buffer's sample size; null when
// the host gave none.
float* Channel32(const clap_audio_buffer_t* buffer, int c, uint32_t offset)
{
    if (!buffer || uint32_t(c) >= buffer->channel_count || !buffer->data32 || !buffer->data32[c]) return nullptr;
    return buffer->data32[c] + offset;
}

double* Channel64(const clap_audio_buffer_t* buffer, int c, uint32_t offset)
{
    if (!buffer || uint32_t(c) >= buffer->channel_count || buffer->data32 || !buffer->data64 || !buffer->data64[c])
        return nullptr;
    return buffer->data64[c] + offset;
}

// A host event as one of the core's event kinds: only parameter values in the core
// event space concern the product; everything else is skipped.
const clap_event_param_value_t* ParamValueEvent(const clap_event_header_t* header)
{
    if (!header || header->space_id != CLAP_CORE_EVENT_SPACE_ID || header->type != CLAP_EVENT_PARAM_VALUE ||
        header->size < sizeof(clap_event_param_value_t))
        return nullptr;
    return reinterpret_cast<const clap_event_param_value_t*>(header);
}

// Sends edits until the host refuses one; returns how many it took.
size_t PushEdits(const clap_output_events_t* out, const ClapEditQueue::Edit* edits, size_t count)
{
    if (!out || !out->try_push) return 0;
    for (size_t i = 0; i < count; ++i) {
        const ClapEditQueue::Edit& edit = edits[i];
        const auto param = clap_id(edit.param);
        bool pushed;
        if (edit.kind == ClapEditQueue::kValue) {
            clap_event_param_value_t event {};
            event.header = {sizeof event, 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
            event.param_id = param;
            event.note_id = event.port_index = event.channel = event.key = -1;
            event.value = edit.value;
            pushed = out->try_push(out, &event.header);
        } else {
            clap_event_param_gesture_t event {};
            const uint16_t type = edit.kind == ClapEditQueue::kBegin ? CLAP_EVENT_PARAM_GESTURE_BEGIN
                                                                     : CLAP_EVENT_PARAM_GESTURE_END;
            event.header = {sizeof event, 0, CLAP_CORE_EVENT_SPACE_ID, type, 0};
            event.param_id = param;
            pushed = out->try_push(out, &event.header);
        }
        if (!pushed) return i;
    }
    return count;
}

}  // namespace

// Every parameter event of the block applies before any of its audio, whatever its
// time, in the order the host lists them (the last value of a parameter wins), as
// the VST3 binding applies its changes.
clap_process_status ClapPlugin::Process(const clap_process_t& process)
{
    if (!active_) return CLAP_PROCESS_ERROR;
    ClapEditQueue::Batch edits;
    size_t editCount = 0;
    {
        PlugLock::Guard guard(plug_->Lock());
        ApplyEvents(process.in_events);
        // A block of zero samples still runs the engine once, with zero frames.
        // Pieces are as long as the scratch buffers really are; if they hold
        // nothing, no audio is touched.
        const int32_t frames = int32_t(std::min<uint32_t>(process.frames_count, INT32_MAX));
        const int32_t capacity = plug_->ScratchFrames();
        int32_t done = 0;
        do {
            const int32_t piece = std::min(frames - done, capacity);
            ProcessPiece(process, uint32_t(done), piece);
            done += piece;
        } while (done < frames && capacity > 0);
        editCount = plug_->Edits().TakeAll(edits);
    }
    SendEdits(process.out_events, edits, editCount);
    ReportLatency();
    return CLAP_PROCESS_CONTINUE;
}

void ClapPlugin::Flush(const clap_input_events_t* in, const clap_output_events_t* out)
{
    ClapEditQueue::Batch edits;
    size_t editCount = 0;
    {
        PlugLock::Guard guard(plug_->Lock());
        ApplyEvents(in);
        editCount = plug_->Edits().TakeAll(edits);
    }
    SendEdits(out, edits, editCount);
}

// Edits the host does not take wait for its next process or flush.
void ClapPlugin::SendEdits(const clap_output_events_t* out, const ClapEditQueue::Batch& edits, size_t count)
{
    const size_t sent = PushEdits(out, edits.data(), count);
    if (sent == count) return;
    PlugLock::Guard guard(plug_->Lock());
    plug_->Edits().PutBack(edits.data() + sent, count - sent);
}

// The caller holds the plug-in lock. A value outside the range acts as its nearest
// end and a stepped kind snaps, as in the other bindings; NaN changes nothing.
void ClapPlugin::ApplyEvents(const clap_input_events_t* in)
{
    if (!in || !in->size || !in->get) return;
    const uint32_t count = in->size(in);
    for (uint32_t i = 0; i < count; ++i) {
        const clap_event_param_value_t* event = ParamValueEvent(in->get(in, i));
        const PlugParam* param = event ? ListedParam(event->param_id) : nullptr;
        if (param) plug_->SetParamFromHost(int(event->param_id), param->ToUnit(event->value));
    }
}

// The first port feeds the core's first `channels_` channels, the product's other
// channels (the second, for the mono plug-in) run on silence into scratch. A
// channel the host gives no buffer is silence in and not written out. 64-bit
// inputs are read in place; 64-bit outputs take the engine's result from scratch,
// so that a buffer shared by an input and an output is read before it is written.
void ClapPlugin::ProcessPiece(const clap_process_t& process, uint32_t offset, int32_t frames)
{
    const clap_audio_buffer_t* in = process.audio_inputs_count > 0 ? process.audio_inputs : nullptr;
    clap_audio_buffer_t* out = process.audio_outputs_count > 0 ? process.audio_outputs : nullptr;
    for (int c = 0; c < plug_->InputChannelCount(); ++c) {
        const bool hosted = c < channels_;
        if (double* samples = hosted ? Channel64(in, c, offset) : nullptr) {
            plug_->InputSlot(c)->SetConnected(true);
            plug_->InputSlot(c)->PointAt(samples);
        } else {
            plug_->ConnectFloatInput(c, hosted ? Channel32(in, c, offset) : nullptr, frames);
        }
    }
    for (int c = 0; c < plug_->OutputChannelCount(); ++c)
        plug_->ConnectFloatOutput(c, c < channels_ ? Channel32(out, c, offset) : nullptr);
    plug_->RunConnected(frames, true);
    for (int c = 0; c < channels_ && c < plug_->OutputChannelCount(); ++c)
        if (double* samples = Channel64(out, c, offset)) std::copy_n(plug_->OutputSlot(c)->Scratch(), frames, samples);
    if (out) out->constant_mask = 0;
}
