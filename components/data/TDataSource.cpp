/*
 * Sits between one working view and its controls: the view calls the source as one of its links,
 * and every call passes through a relay that holds it all, state included, while Suspend calls
 * outnumber Resume calls.
 */
#include "components/data/TDataSource.h"

#include "components/data/TWorkingView.h"

namespace trevalo {

// Its controls may be gone already: only the view is told.
TDataSource::~TDataSource() {
    if (dataSet_)
        dataSet_->RemoveDataLink(this);
}

void TDataSource::SetDataSet(TWorkingView* dataSet) {
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->RemoveDataLink(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataLink(this);
    // Unless suspended, the controls read the new view, or the lack of one, afresh.
    DataSetChanged();
}

void TDataSource::Suspend() {
    relay_.Hold();
}

void TDataSource::Resume() {
    relay_.Release();
}

void TDataSource::StateChanged() {
    relay_.StateChanged();
}

void TDataSource::DataSetChanged() {
    relay_.DataSetChanged();
}

void TDataSource::RecordChanged(const TField* field) {
    relay_.RecordChanged(field);
}

void TDataSource::Scrolled(int distance) {
    relay_.Scrolled(distance);
}

} // namespace trevalo
