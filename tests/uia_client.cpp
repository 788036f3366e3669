// SPDX-License-Identifier: MIT
// The Windows program as a screen reader meets it, through UI Automation:
// a client of its own, beside the program, as NVDA or Narrator is.
//
// Usage: uia_client tree          names, control types, help texts,
//                                 labelled-by, read-only, the walkers and
//                                 the Invoke pattern
//        uia_client value NAME    prints the value of the box named NAME,
//                                 and nothing else where it is answered
//        uia_client announced SECONDS
//                                 listens for notification events from the
//                                 window (prints "listening" once it does),
//                                 then prints what the first one said
// Prints "ok:" and "FAIL:" lines and "N passed, N failed, N not answered";
// where UI Automation gives no answer, a "not answered:" line names the
// part and what came back instead (an HRESULT, VT_EMPTY, an empty text).
// Exits 1 on a failure, 3 when something was not answered (and nothing
// failed).
#include <ole2.h>
#include <shellapi.h>
#include <uiautomation.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// FindWindowW matches this whole title exactly, and Tree checks the window's UI Automation name
// against the same text, so both follow any change to it.
const wchar_t kTitle[] = L"Rodid QTX - Wersja Full";
// Tallies that main prints in the closing line and turns into the exit code: any failure gives 1,
// otherwise any unanswered part gives 3, else 0.
int passes = 0, failures = 0, unanswered = 0;

// Two passes of WideCharToMultiByte. The first, with no buffer, returns the byte count, and the
// second fills a string of exactly that size. The length is passed explicitly, so no terminating
// null is written or counted. Empty text returns early, because a zero length would make the call
// fail.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

// Set by main in value mode, so that stdout carries only the value (or a FAIL or not-answered
// line) for a script to read; it also drops the summary line.
bool quiet = false;  // only failures said

void Check(const std::string& what, bool ok, const std::string& detail = {}) {
  if (ok) {
    ++passes;
    if (!quiet) std::printf("ok: %s\n", what.c_str());
  } else {
    ++failures;
    std::printf("FAIL: %s %s\n", what.c_str(), detail.c_str());
  }
  // Flushed after every line, so that a script reading the pipe sees each result as it is made.
  std::fflush(stdout);
}

void NotAnswered(const std::string& what, const std::string& answer) {
  ++unanswered;
  std::printf("not answered: %s: %s\n", what.c_str(), answer.c_str());
  std::fflush(stdout);
}

std::string Hresult(HRESULT hr) {
  char text[32];
  // Eight upper-case hex digits, e.g. E_NOINTERFACE prints as "HRESULT 0x80004002".
  std::snprintf(text, sizeof text, "HRESULT 0x%08lX", static_cast<unsigned long>(hr));
  return text;
}

// Takes a BSTR and frees it.
std::wstring Take(BSTR text) {
  // A null BSTR gives an empty string. SysStringLen takes the BSTR's stored length, so text after
  // an embedded null is kept.
  std::wstring out = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
  SysFreeString(text);
  return out;
}

// Owns one COM reference and releases it on destruction, and cannot be copied. operator& hands out
// the raw slot for out-parameters without releasing what it holds, so each Ptr is filled at most
// once.
template <typename T>
struct Ptr {
  T* p = nullptr;
  Ptr() = default;
  Ptr(const Ptr&) = delete;
  Ptr& operator=(const Ptr&) = delete;
  ~Ptr() {
    if (p) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
  explicit operator bool() const { return p != nullptr; }
};

// A property's value, or what came back instead: an HRESULT, or the
// variant's type where it is not the type the property has.
struct Property {
  // Owned by the Property and cleared in its destructor, including any interface or BSTR it holds;
  // Text and punkVal readers must not outlive it.
  VARIANT value;
  HRESULT hr;
  Property(IUIAutomationElement* element, PROPERTYID id) {
    VariantInit(&value);
    // GetCurrentPropertyValue() is the same with FALSE; Wine 10 answers
    // only this one.
    hr = element->GetCurrentPropertyValueEx(id, FALSE, &value);
  }
  ~Property() { VariantClear(&value); }
  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;
  // Needs both a successful call and the exact variant type, so a VT_EMPTY answer counts as not
  // answered rather than as false or empty.
  bool Is(VARTYPE type) const { return SUCCEEDED(hr) && value.vt == type; }
  // The HRESULT is reported first; otherwise the type is named only for VT_EMPTY and given as a
  // number for others, e.g. a VT_I4 answer reads "a variant of type 3".
  std::string Instead() const {
    if (FAILED(hr)) return Hresult(hr);
    return value.vt == VT_EMPTY ? "VT_EMPTY" : "a variant of type " + std::to_string(value.vt);
  }
  std::wstring Text() const {
    return Is(VT_BSTR) ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : std::wstring();
  }
};

// A failed call gives an empty name, which matches no entry of kExpected.
std::wstring NameOf(IUIAutomationElement* element) {
  BSTR name = nullptr;
  return SUCCEEDED(element->get_CurrentName(&name)) ? Take(name) : std::wstring();
}

// The window, once it is there (polls for up to 30 s).
HWND FindProgramWindow() {
  // 600 tries at 50 ms each make the 30 s.
  for (int i = 0; i < 600; ++i) {
    if (HWND window = FindWindowW(nullptr, kTitle)) return window;
    Sleep(50);
  }
  return nullptr;
}

struct Expected {
  const wchar_t* name;
  CONTROLTYPEID type;
  const wchar_t* caption;    // the label that names it, or nullptr
  const wchar_t* described;  // a word of its help text, or nullptr
  // Tree compares against UIA_ValueIsReadOnlyPropertyId only for 0 or 1; -1 skips that check.
  int readOnly;              // 1, 0, or -1 where not a box
};

// clang-format off
const Expected kExpected[] = {
    {L"Kurs 1", UIA_EditControlTypeId, L"1", L"przecinkiem", 0},
    {L"Kurs 2", UIA_EditControlTypeId, L"2", L"przecinkiem", 0},
    {L"Kurs 3", UIA_EditControlTypeId, L"3", L"przecinkiem", 0},
    {L"Kurs 4", UIA_EditControlTypeId, L"4", L"przecinkiem", 0},
    {L"Kurs 5", UIA_EditControlTypeId, L"5", L"przecinkiem", 0},
    {L"Kurs 6", UIA_EditControlTypeId, L"6", L"przecinkiem", 0},
    {L"Kurs 7", UIA_EditControlTypeId, L"7", L"przecinkiem", 0},
    {L"Kurs 8", UIA_EditControlTypeId, L"8", L"przecinkiem", 0},
    {L"Kurs 9", UIA_EditControlTypeId, L"9", L"przecinkiem", 0},
    {L"Kurs 10", UIA_EditControlTypeId, L"10", L"przecinkiem", 0},
    {L"Ogólny kurs", UIA_EditControlTypeId, L"Ogolny kurs:", L"iloczyn", 1},
    {L"Stawka", UIA_EditControlTypeId, L"Stawka:", L"przecinkiem", 0},
    {L"EW Wygrana", UIA_EditControlTypeId, L"EW Wygrana:", L"ewentualna wygrana", 1},
    {L"Wygrana QTX", UIA_EditControlTypeId, L"Wygrana QTX:", L"dziesięć procent", -1},
    {L"LICZ", UIA_ButtonControlTypeId, nullptr, L"Oblicz", -1},
    {L"CZYŚĆ", UIA_ButtonControlTypeId, nullptr, L"Opróżnij", -1},
    {L"o programie", UIA_ButtonControlTypeId, nullptr, L"informacje", -1},
    {L"o autorze", UIA_ButtonControlTypeId, nullptr, L"informacje", -1},
    {L"wygrana QTX (minus 10%)", UIA_CheckBoxControlTypeId, nullptr, L"dziesięć procent", -1},
    {L"Ogolny kurs:", UIA_TextControlTypeId, nullptr, nullptr, -1},
    {L"Stawka:", UIA_TextControlTypeId, nullptr, nullptr, -1},
    {L"EW Wygrana:", UIA_TextControlTypeId, nullptr, nullptr, -1},
    {L"Wygrana QTX:", UIA_TextControlTypeId, nullptr, nullptr, -1},
};
// clang-format on

struct Client {
  Ptr<IUIAutomation> automation;
  // Also the condition the fallback tree walker is built from in Tree.
  Ptr<IUIAutomationCondition> all;  // met by every element
  Ptr<IUIAutomationElement> window;
  // Each pointer holds one reference from GetElement, released in ~Client; Find hands them out
  // borrowed.
  std::vector<IUIAutomationElement*> children;

  ~Client() {
    for (IUIAutomationElement* child : children) child->Release();
  }

  // Order matters: the automation object, then the window handle, then its element, then the
  // controls; each step is checked and a failure returns false before the next.
  bool Open() {
    HRESULT hr = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IUIAutomation, reinterpret_cast<void**>(&automation));
    Check("a UI Automation client", SUCCEEDED(hr), Hresult(hr));
    if (FAILED(hr)) return false;
    HWND handle = FindProgramWindow();
    Check("the window, by its title", handle != nullptr);
    if (!handle) return false;
    hr = automation->ElementFromHandle(handle, &window);
    Check("ElementFromHandle", SUCCEEDED(hr) && window, Hresult(hr));
    if (!window) return false;
    // The controls, once the program has made them all.
    automation->CreateTrueCondition(&all);
    // Elements are copied only once FindAll reports at least 34 children, so a tree still being
    // built is never kept. If 34 never appear within 30 s, children stays empty and Open returns
    // false; more than 34 are all kept and only the check below fails.
    for (int i = 0; i < 600; ++i) {
      Ptr<IUIAutomationElementArray> found;
      int count = 0;
      if (SUCCEEDED(window->FindAll(TreeScope_Children, all.p, &found)) && found &&
          SUCCEEDED(found->get_Length(&count)) && count >= 34) {
        for (int j = 0; j < count; ++j) {
          IUIAutomationElement* child = nullptr;
          if (SUCCEEDED(found->GetElement(j, &child)) && child) children.push_back(child);
        }
        break;
      }
      Sleep(50);
    }
    Check("FindAll: the window's 34 controls", children.size() == 34,
          "(" + std::to_string(children.size()) + ")");
    return !children.empty();
  }

  // Linear search by exact name, fetched afresh for each child; the first match wins and the
  // pointer stays owned by the Client.
  IUIAutomationElement* Find(const std::wstring& name) const {
    for (IUIAutomationElement* child : children)
      if (NameOf(child) == name) return child;
    return nullptr;
  }
};

void Tree(Client& client) {
  Check("the window's name is its title", NameOf(client.window.p) == kTitle,
        Utf8(NameOf(client.window.p)));
  CONTROLTYPEID type = 0;
  client.window->get_CurrentControlType(&type);
  Check("the window is a Window", type == UIA_WindowControlTypeId, std::to_string(type));

  // A missing control counts as one failure and skips that control's other checks.
  for (const Expected& e : kExpected) {
    const std::string name = Utf8(e.name);
    IUIAutomationElement* control = client.Find(e.name);
    Check("'" + name + "' found by its name", control != nullptr);
    if (!control) continue;
    type = 0;
    control->get_CurrentControlType(&type);
    Check("'" + name + "' control type " + std::to_string(e.type), type == e.type,
          std::to_string(type));
    // An empty or non-text help text is reported as not answered rather than failed, so a client
    // that gives VT_EMPTY is told apart from a wrong description.
    if (e.described) {
      const Property help(control, UIA_HelpTextPropertyId);
      if (!help.Is(VT_BSTR) || help.Text().empty())
        NotAnswered("'" + name + "' help text",
                    help.Is(VT_BSTR) ? "an empty text" : help.Instead());
      else
        Check("'" + name + "' help text holds '" + Utf8(e.described) + "'",
              help.Text().find(e.described) != std::wstring::npos, Utf8(help.Text()));
    }
    if (e.caption) {
      const Property label(control, UIA_LabeledByPropertyId);
      // The labelling element comes as VT_UNKNOWN. The Property keeps owning punkVal, and
      // QueryInterface gives element a reference of its own, so both can be released
      // independently.
      IUnknown* unknown = label.Is(VT_UNKNOWN) ? label.value.punkVal : nullptr;
      Ptr<IUIAutomationElement> element;
      if (unknown)
        unknown->QueryInterface(IID_IUIAutomationElement, reinterpret_cast<void**>(&element));
      if (!element)
        NotAnswered("'" + name + "' labelled-by", unknown ? "no element" : label.Instead());
      else
        Check("'" + name + "' labelled by '" + Utf8(e.caption) + "'",
              NameOf(element.p) == e.caption, Utf8(NameOf(element.p)));
    }
    if (e.readOnly >= 0) {
      const Property readOnly(control, UIA_ValueIsReadOnlyPropertyId);
      if (!readOnly.Is(VT_BOOL))
        NotAnswered("'" + name + "' read-only", readOnly.Instead());
      else
        Check("'" + name + (e.readOnly ? "' read-only" : "' writable"),
              (readOnly.value.boolVal != VARIANT_FALSE) == (e.readOnly == 1));
    }
  }
  // The results' boxes take no focus: disabled (Wygrana QTX while unticked).
  for (const wchar_t* name : {L"Ogólny kurs", L"EW Wygrana", L"Wygrana QTX"}) {
    // These names are all in kExpected, so a missing box has already failed there and is skipped
    // silently here.
    if (IUIAutomationElement* box = client.Find(name)) {
      const Property enabled(box, UIA_IsEnabledPropertyId);
      if (!enabled.Is(VT_BOOL))
        NotAnswered("'" + Utf8(name) + "' enabled", enabled.Instead());
      else
        Check("'" + Utf8(name) + "' disabled", enabled.value.boolVal == VARIANT_FALSE);
    }
  }

  // The walkers a screen reader moves with; where the raw view's is not
  // answered, one made with the condition every element meets, which walks
  // the raw view.
  const auto walk = [&client](IUIAutomationTreeWalker* walker, const std::string& what) {
    int count = 0;
    IUIAutomationElement* child = nullptr;
    // A failed GetFirstChildElement leaves child null, so the count stays 0 and the check fails.
    walker->GetFirstChildElement(client.window.p, &child);
    while (child) {
      ++count;
      IUIAutomationElement* next = nullptr;
      // The next sibling is fetched before the current child is released, since the walker needs
      // that element as its starting point.
      walker->GetNextSiblingElement(child, &next);
      child->Release();
      child = next;
    }
    Check(what + ": 34 children", count == 34, std::to_string(count));
  };
  // made is filled only when the raw view walker is not answered.
  Ptr<IUIAutomationTreeWalker> raw, made, control;
  HRESULT hr = client.automation->get_RawViewWalker(&raw);
  if (SUCCEEDED(hr) && raw) {
    walk(raw.p, "the raw view walker");
  } else {
    NotAnswered("the raw view walker", Hresult(hr));
    hr = client.automation->CreateTreeWalker(client.all.p, &made);
    if (SUCCEEDED(hr) && made)
      walk(made.p, "a walker for every element (the raw view)");
    else
      NotAnswered("CreateTreeWalker", Hresult(hr));
  }
  hr = client.automation->get_ControlViewWalker(&control);
  if (SUCCEEDED(hr) && control)
    walk(control.p, "the control view walker");
  else
    NotAnswered("the control view walker", Hresult(hr));
  // The Invoke pattern, with which a screen reader presses a button.
  if (IUIAutomationElement* licz = client.Find(L"LICZ")) {
    Ptr<IUIAutomationInvokePattern> invoke;
    hr = licz->GetCurrentPatternAs(UIA_InvokePatternId, IID_IUIAutomationInvokePattern,
                                   reinterpret_cast<void**>(&invoke));
    // A success with no pattern also lands here, showing HRESULT 0x00000000.
    if (FAILED(hr) || !invoke)
      NotAnswered("LICZ's Invoke pattern", Hresult(hr));
    else
      Check("LICZ has the Invoke pattern", true);
  }
}

// A stack object: Release never deletes it, so its life is the scope of Announced, and it must be
// unregistered before that scope ends.
class NotificationHandler : public IUIAutomationNotificationEventHandler {
 public:
  // Manual reset and unsignalled: once set it stays set, so both Wait and the test in
  // HandleNotificationEvent see it afterwards.
  NotificationHandler() : heard_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~NotificationHandler() { CloseHandle(heard_); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (riid == IID_IUnknown || riid == IID_IUIAutomationNotificationEventHandler) {
      *object = static_cast<IUIAutomationNotificationEventHandler*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override { return InterlockedDecrement(&references_); }

  HRESULT STDMETHODCALLTYPE HandleNotificationEvent(IUIAutomationElement*, NotificationKind,
                                                    NotificationProcessing processing, BSTR text,
                                                    BSTR) override {
    // Only the first event is kept; later ones return at once, so said_ does not change while
    // Announced reads it. Under COINIT_MULTITHREADED, events arrive on other threads.
    if (WaitForSingleObject(heard_, 0) == WAIT_OBJECT_0) return S_OK;
    said_ = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    processing_ = processing;
    SetEvent(heard_);
    return S_OK;
  }

  bool Wait(DWORD milliseconds) {
    return WaitForSingleObject(heard_, milliseconds) == WAIT_OBJECT_0;
  }
  // Written before SetEvent and read only after Wait succeeds.
  std::wstring said_;
  NotificationProcessing processing_ = NotificationProcessing_All;

 private:
  HANDLE heard_;
  LONG references_ = 1;
};

void Announced(Client& client, int seconds) {
  Ptr<IUIAutomation5> five;
  HRESULT hr =
      client.automation->QueryInterface(IID_IUIAutomation5, reinterpret_cast<void**>(&five));
  if (FAILED(hr) || !five) {
    NotAnswered("IUIAutomation5, for notification events", Hresult(hr));
    return;
  }
  NotificationHandler handler;
  // No cache request; TreeScope_Subtree takes events from the window and every descendant.
  hr = five->AddNotificationEventHandler(client.window.p, TreeScope_Subtree, nullptr, &handler);
  if (FAILED(hr)) {
    NotAnswered("AddNotificationEventHandler", Hresult(hr));
    return;
  }
  // Printed only once the handler is registered, so that a driving script can trigger the
  // announcement after reading this line.
  std::printf("listening\n");
  std::fflush(stdout);
  // _wtoi gives 0 for a non-number, which makes this wait return at once; e.g. "announced 5" waits
  // 5000 ms.
  if (handler.Wait(static_cast<DWORD>(seconds) * 1000)) {
    std::printf("said: %s\n", Utf8(handler.said_).c_str());
    Check("a notification event", true);
    Check("polite: NotificationProcessing_All", handler.processing_ == NotificationProcessing_All,
          std::to_string(handler.processing_));
  } else {
    NotAnswered("the notification event", "none within " + std::to_string(seconds) + " s");
  }
  // Unregistered before the handler is destroyed at the end of the scope.
  five->RemoveNotificationEventHandler(client.window.p, &handler);
}

}  // namespace

int main() {
  int argc = 0;
  // argv[0] is the program; the array is freed with LocalFree after COM is shut down.
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring mode = argc > 1 ? argv[1] : L"tree";
  // The mode is fixed before Open, so that its own checks are quiet in value mode too.
  quiet = mode == L"value";
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  {
    // Scoped so that the Client's COM references are released before CoUninitialize.
    Client client;
    if (client.Open()) {
      if (mode == L"tree") {
        Tree(client);
      } else if (mode == L"value" && argc > 2) {
        if (IUIAutomationElement* box = client.Find(argv[2])) {
          const Property value(box, UIA_ValueValuePropertyId);
          if (value.Is(VT_BSTR))
            std::printf("%s\n", Utf8(value.Text()).c_str());
          else
            NotAnswered("the value of '" + Utf8(argv[2]) + "'", value.Instead());
        } else {
          Check("'" + Utf8(argv[2]) + "' found by its name", false);
        }
      } else if (mode == L"announced" && argc > 2) {
        Announced(client, _wtoi(argv[2]));
      }
    }
  }
  CoUninitialize();
  LocalFree(argv);
  if (!quiet) std::printf("%d passed, %d failed, %d not answered\n", passes, failures, unanswered);
  // Failures outrank unanswered parts: e.g. 1 failed and 2 not answered exit 1.
  return failures ? 1 : unanswered ? 3 : 0;
}
