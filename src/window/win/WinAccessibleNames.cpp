#include "WinAccessibleNames.h"

#include "AccessibleNames.h"
#include "WinText.h"

#include <commctrl.h>
#include <oleacc.h>

#include <map>
#include <new>

// The interfaces are named by __uuidof: the IID_IAccessible of some MinGW
// import libraries is not the interface's.
namespace {

constexpr UINT_PTR SubclassId = 0x0A11;

struct Entry {
    std::wstring name;
    std::wstring description;
    long role = 0; // 0: the system's
};

// The entries by control; one thread makes and reads them all.
std::map<HWND, Entry>& names()
{
    static std::map<HWND, Entry> kept;
    return kept;
}

// The system's object for the control, everything passed through but the
// control's own name, and its description and role where it has them. They
// are read when asked: a reader holding the object hears what is said now.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* inner, HWND control) : inner_(inner), control_(control) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualIID(riid, __uuidof(IUnknown)) || IsEqualIID(riid, __uuidof(IDispatch)) || IsEqualIID(riid, __uuidof(IAccessible))) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        return inner_->QueryInterface(riid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InterlockedDecrement(&refs_);
        if (left == 0) {
            inner_->Release();
            delete this;
        }
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return inner_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return inner_->GetTypeInfo(i, l, t); }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override
    {
        return inner_->GetIDsOfNames(r, n, c, l, d);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v, EXCEPINFO* e,
                                     UINT* a) override
    {
        return inner_->Invoke(d, r, l, f, p, v, e, a);
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        const Entry* e = self(child);
        if (!e)
            return inner_->get_accName(child, name);
        return text(e->name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return inner_->get_accParent(p); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* n) override { return inner_->get_accChildCount(n); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** d) override { return inner_->get_accChild(c, d); }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* v) override { return inner_->get_accValue(c, v); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* d) override
    {
        const Entry* e = self(c);
        if (!e || e->description.empty())
            return inner_->get_accDescription(c, d);
        return text(e->description, d);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override
    {
        const Entry* e = self(c);
        if (!e || e->role == 0)
            return inner_->get_accRole(c, r);
        if (!r)
            return E_POINTER;
        VariantInit(r);
        r->vt = VT_I4;
        r->lVal = e->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override { return inner_->get_accState(c, s); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* h) override { return inner_->get_accHelp(c, h); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, LONG* t) override
    {
        return inner_->get_accHelpTopic(f, c, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* k) override
    {
        return inner_->get_accKeyboardShortcut(c, k);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override { return inner_->get_accFocus(f); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override { return inner_->get_accSelection(s); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* a) override
    {
        return inner_->get_accDefaultAction(c, a);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG f, VARIANT c) override { return inner_->accSelect(f, c); }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT c) override
    {
        return inner_->accLocation(x, y, w, h, c);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG d, VARIANT s, VARIANT* e) override { return inner_->accNavigate(d, s, e); }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* c) override { return inner_->accHitTest(x, y, c); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override { return inner_->accDoDefaultAction(c); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT c, BSTR v) override { return inner_->put_accValue(c, v); }

private:
    ~NamedAccessible() = default;
    // The control's entry when `child` is the control itself and it still has one.
    const Entry* self(const VARIANT& child) const
    {
        if (child.vt != VT_I4 || child.lVal != CHILDID_SELF)
            return nullptr;
        const auto found = names().find(control_);
        return found == names().end() ? nullptr : &found->second;
    }
    static HRESULT text(const std::wstring& said, BSTR* out)
    {
        if (!out)
            return E_POINTER;
        *out = SysAllocString(said.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    IAccessible* inner_;
    HWND control_;
    LONG refs_ = 1;
};

LRESULT CALLBACK named(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    const auto found = names().find(hwnd);
    if (found == names().end())
        return DefSubclassProc(hwnd, message, wParam, lParam);
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        IAccessible* standard = nullptr;
        if (SUCCEEDED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&standard)))) {
            auto* object = new (std::nothrow) NamedAccessible(standard, hwnd);
            if (!object) {
                standard->Release();
                return DefSubclassProc(hwnd, message, wParam, lParam);
            }
            const LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, object);
            object->Release();
            return result;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, named, SubclassId);
        names().erase(found);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

void WinAccessibleNames::nameMainWindow(const std::array<HWND, WindowLayout::ElementCount>& elements, HWND options)
{
    for (int id = 0; id < WindowLayout::ElementCount; ++id)
        if (const std::string text = WindowLayout::accessibleName(static_cast<WindowLayout::Id>(id)); !text.empty())
            name(elements[id], wideText(text));
    name(options, wideText(WindowLayout::optionsAccessibleName()));
}

void WinAccessibleNames::name(HWND control, const std::wstring& name, long role)
{
    Entry& e = names()[control];
    e.name = name;
    e.role = role;
    SetWindowSubclass(control, named, SubclassId, 0);
}

void WinAccessibleNames::describe(HWND control, const std::wstring& description)
{
    const auto found = names().find(control);
    if (found == names().end() || found->second.description == description)
        return;
    found->second.description = description;
    NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}
