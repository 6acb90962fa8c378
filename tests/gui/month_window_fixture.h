#pragma once
// A month window on its own for the GUI tests: a data folder of its own, a
// fixed clock, a host (MonthWindowHost or one that records what it is told)
// and no message box or dialog answer left over from the test before.
// A test class derives from it and calls SetUp() from init() and TearDown()
// from cleanup().

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "core/date_time.h"
#include "month_window/frm_unit.h"
#include "month_window/month_window_host.h"
#include "ui/app_context.h"
#include "ui/dialog_hook.h"
#include "ui/message_box.h"
#include "ui/text_codec.h"

template <typename Host = ctimer::ui::MonthWindowHost>
class MonthWindowFixture {
 protected:
  explicit MonthWindowFixture(const ctimer::DateTime& start) : m_start(start), m_clock(start) {}

  void SetUp() {
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", m_dir->path().toUtf8());
    m_clock.Set(m_start);
    m_context = std::make_unique<ctimer::ui::AppContext>();
    m_context->clock = &m_clock;
    m_context->dataFolder = ctimer::ui::ToPath(m_dir->path()) + "/";
    m_context->programFolder = ctimer::ui::ToPath(m_dir->path()) + "/";
    m_hostParent = std::make_unique<QWidget>();
    m_host = std::make_unique<Host>(*m_context, m_hostParent.get());
    ctimer::ui::MessageBoxHook::clear();
    ctimer::ui::DialogHook::clear();
  }

  void TearDown() {
    ctimer::ui::MessageBoxHook::clear();
    ctimer::ui::DialogHook::clear();
    m_host.reset();
    m_hostParent.reset();
    m_context.reset();
    m_dir.reset();
  }

  // A new month of 2026, shown, with today's clock state.
  std::unique_ptr<ctimer::ui::TFrmUnit> MakeWindow(int month = 12) {
    auto unit = std::make_unique<ctimer::ui::TFrmUnit>(*m_context, m_host.get());
    unit->FormShow();
    unit->FillNewMonth(2026, month);
    unit->RestoreClockState(true);
    return unit;
  }

  const ctimer::DateTime m_start;
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<ctimer::ui::AppContext> m_context;
  std::unique_ptr<Host> m_host;
  std::unique_ptr<QWidget> m_hostParent;
  ctimer::FixedClock m_clock;
};
