/*
 * Enter and resume turn on the flag that HandleAble() reports; pause and exit turn it off.
 */
#include "ui/QUIBase.h"

#include "engine/Node.h"

namespace ui {

void QUIBase::OnEnter() {
    GetNode()->SetActive(true);
    _handleAble = true;
}

void QUIBase::OnResume() {
    _handleAble = true;
}

void QUIBase::OnPause() {
    _handleAble = false;
}

void QUIBase::OnExit() {
    _handleAble = false;
}

}  // namespace ui
