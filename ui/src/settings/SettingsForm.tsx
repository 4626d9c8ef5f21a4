import { useState, type ChangeEvent, type FormEvent } from "react";
import { Button, Form } from "react-bootstrap";
import {
  LAYOUT_LABEL,
  PRINT_LAYOUTS,
  SHOP_TEXT_FIELDS,
  writeShopSettings,
  type PrintLayout,
  type ShopSettings,
  type ShopTextField,
} from "../store/settings";

/** Texts of several lines: the address and the footer. */
const MULTILINE: ShopTextField[] = ["address", "footer"];

/** The settings as fields, every one optional, saved all at once. */
export function SettingsForm({ saved }: { saved: ShopSettings }) {
  const [settings, setSettings] = useState(saved);
  const [status, setStatus] = useState<"editing" | "saving" | "saved">("editing");

  function change(changes: Partial<ShopSettings>) {
    setSettings({ ...settings, ...changes });
    setStatus("editing");
  }

  async function save(event: FormEvent<HTMLFormElement>) {
    event.preventDefault();
    setStatus("saving");
    const written = await writeShopSettings(settings);
    if (written.ok) setStatus("saved");
    else {
      setStatus("editing");
      alert(`The settings could not be saved: ${written.reason}.`);
    }
  }

  return (
    <Form onSubmit={save}>
      {Object.entries(SHOP_TEXT_FIELDS).map(([name, { label, longest }]) => {
        const key = name as ShopTextField;
        const multiline = MULTILINE.includes(key);
        const field = {
          maxLength: longest,
          value: settings[key],
          onChange: (event: ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) =>
            change({ [key]: event.target.value }),
        };
        return (
          <Form.Group key={key} className="mb-2" controlId={`shop-${key}`}>
            <Form.Label className="mb-0">{label}</Form.Label>
            {multiline ? (
              <Form.Control as="textarea" rows={2} {...field} />
            ) : (
              <Form.Control {...field} />
            )}
          </Form.Group>
        );
      })}
      <Form.Group className="mb-3" controlId="shop-layout">
        <Form.Label className="mb-0">{LAYOUT_LABEL}</Form.Label>
        <Form.Select
          value={settings.layout}
          onChange={(event) => change({ layout: event.target.value as PrintLayout })}
        >
          {Object.entries(PRINT_LAYOUTS).map(([value, name]) => (
            <option key={value} value={value}>
              {name}
            </option>
          ))}
        </Form.Select>
      </Form.Group>
      <Button type="submit" variant="primary" disabled={status === "saving"}>
        Save
      </Button>
      {status === "saved" && (
        <span role="status" className="text-success ms-3">
          The settings are saved.
        </span>
      )}
    </Form>
  );
}
