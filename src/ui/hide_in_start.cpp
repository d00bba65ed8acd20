/*
 * Deactivates its own object from Awake and registers no fields.
 */
#include "ui/hide_in_start.h"

void HideInStart::Describe(Fields<HideInStart>&) {}

void HideInStart::Awake() { gameObject()->SetActive(false); }
