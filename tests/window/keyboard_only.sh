#!/usr/bin/env bash
# A task typed and added with the keyboard alone, every key sent without a
# pause and arriving in one batch: the title has the focus from the start,
# Tab moves on, Enter adds, once.
# usage: keyboard_only.sh CHORELY BUTTON_BOXES
set -euo pipefail
source "$(dirname "$0")/window_test.sh" --form chorely button_boxes -- "$@"

start_chorely
in_one_batch type_task
expect_listed_tasks 1
stop_chorely
echo "PASS"
