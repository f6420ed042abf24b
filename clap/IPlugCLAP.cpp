#include "IPlugCLAP.h"

// The host hears the plain value the parameter took, stepped kinds snapped: CLAP
// values are plain, and a host stores what it is sent as the automation point.
void IPlugCLAP::PerformHostEdit(int paramIndex, double unitValue)
{
    const PlugParam* param = Param(paramIndex);
    if (!param) return;
    double plain = param->FromUnit(unitValue);
    if (param->Kind() != kDoubleParam) plain = param->Value();
    QueueEdit(ClapEditQueue::kValue, paramIndex, plain);
}

// Queued under the plug-in lock, which the audio thread holds while it drains the
// queue; the host is asked for a flush after the lock is released.
void IPlugCLAP::QueueEdit(ClapEditQueue::Kind kind, int paramIndex, double plainValue)
{
    if (!Param(paramIndex)) return;
    {
        PlugLock::Guard guard(Lock());
        edits_.Push(kind, paramIndex, plainValue);
    }
    if (listener_) listener_->EditQueued();
}
