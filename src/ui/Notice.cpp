/*
 * Logs the text before looking for a DialogBox, so a notice is recorded even when no box can show
 * it.
 */
#include "ui/Notice.h"

#include "engine/Log.h"
#include "ui/DialogBox.h"

void ShowNotice(const std::string& text, float seconds) {
    engine::Log::Infof("notice: {}", text);
    if (DialogBox* box = DialogBox::Instance.get()) box->ShowDialog(text, seconds);
}
